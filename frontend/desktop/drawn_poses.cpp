/*
 * Builds a table of world-space corrections keyed by transform, then answers queries by climbing
 * from an object through its parents until one is found in the table. Gather has to run before the
 * queries of a frame, since they read only what it left there.
 */
#include "frontend/desktop/drawn_poses.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw {
namespace {

// Scale is left out, so a correction built from two of these only turns and shifts.
glm::mat4 PoseMatrix(const glm::vec3& position, const glm::quat& rotation) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace

void DrawnPoses::Gather(Engine& engine) {
    Gather(engine, engine.physicsInterpolation());
}

void DrawnPoses::Gather(Engine& engine, double fraction) {
    // Cleared before the early return, so without a physics world no correction from an earlier
    // frame remains.
    corrections_.clear();
    const PhysicsWorld* world = PhysicsWorld::Find(engine);
    if (!world) return;
    for (const Rigidbody* rb : engine.LiveComponents<Rigidbody>()) {
        if (!rb->isActiveAndEnabled()) continue;
        BodyPose drawn;
        if (!world->DrawnPose(*rb, fraction, drawn)) continue;
        const Transform& t = rb->transform();
        const glm::mat4 actual = PoseMatrix(t.position(), t.rotation());
        // Undoes the actual pose, then applies the drawn one. With equal rotations, a body at x =
        // 10 drawn at 9.6 gives a shift of -0.4, and a child at 12 is drawn at 11.6.
        corrections_[&t] = PoseMatrix(drawn.position, drawn.rotation) * glm::inverse(actual);
    }
}

glm::mat4 DrawnPoses::CorrectionOf(const Transform& t) const {
    if (corrections_.empty()) return glm::mat4(1.0f);
    for (const Transform* at = &t; at; at = at->parent()) {
        auto it = corrections_.find(at);
        // The nearest body wins and those above it are not multiplied in, because each correction
        // is already in world space.
        if (it != corrections_.end()) return it->second;
    }
    return glm::mat4(1.0f);
}

bool DrawnPoses::OnBody(const Transform& t) const {
    for (const Transform* at = &t; at; at = at->parent()) {
        // Tests for an entry rather than a shift, as a resting body has one too.
        if (corrections_.count(at)) return true;
    }
    return false;
}

glm::vec3 DrawnPoses::CameraShift(const GameObject& camera) const {
    if (corrections_.empty()) return glm::vec3(0.0f);
    const Transform& own = camera.transform();
    const glm::vec3 at = own.position();
    glm::mat4 c = CorrectionOf(own);
    // Identity means either no body above the camera or a body without a shift; both go on to the
    // follow target.
    if (c == glm::mat4(1.0f)) {
        // Only the follow camera's point moves: its heading is smoothed on its own, so the
        // target's turn between steps must not swing it.
        // The follow camera may sit on a rig that carries the lens.
        const FollowCamera* follow = camera.GetComponentInParent<FollowCamera>();
        const Transform* target = follow && follow->enabled() ? follow->target.Get() : nullptr;
        if (!target) return glm::vec3(0.0f);
        const glm::vec3 p = target->position();
        return glm::vec3(CorrectionOf(*target) * glm::vec4(p, 1.0f)) - p;
    }
    return glm::vec3(c * glm::vec4(at, 1.0f)) - at;
}

}  // namespace sw
