#include "frontend/desktop/blob_shadows.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/desktop/drawn_poses.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw {
namespace {

constexpr float kDarkness = 0.65f;
// Lifted off the ground so it never fights the surface for depth (metres).
constexpr float kLift = 0.03f;
// Rays start this far above the body's origin, so a body resting on the ground finds it.
constexpr float kRayStart = 0.5f;

// How far the body's solid shapes reach from its origin across the ground (metres).
float Footprint(const Rigidbody& rb) {
    const glm::vec3 origin = rb.transform().position();
    float reach = 0.0f;
    for (const Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->isTrigger || c->attachedRigidbody() != &rb) continue;
        const ShapeDesc shape = c->Shape();
        const glm::vec3 scale = glm::abs(c->transform().lossyScale());
        float half = 0.0f;
        switch (shape.kind) {
            case ShapeDesc::Kind::Box:
                // The disc covers most of the box without its corners.
                half = 0.45f * std::max(shape.size.x * scale.x, shape.size.z * scale.z) +
                       0.15f * std::min(shape.size.x * scale.x, shape.size.z * scale.z);
                break;
            case ShapeDesc::Kind::Sphere:
            case ShapeDesc::Kind::Capsule:
                half = shape.radius * std::max(scale.x, scale.z);
                break;
            default:
                half = 0.5f * std::max(scale.x, scale.z);
                break;
        }
        const glm::vec3 off = c->WorldCenter() - origin;
        reach = std::max(reach, std::hypot(off.x, off.z) + half);
    }
    return reach;
}

}  // namespace

void BlobShadows::Gather(Engine& engine, const DrawnPoses& poses, const glm::vec3& eye) {
    blobs_.clear();
    PhysicsWorld* world = PhysicsWorld::Find(engine);
    if (!world) return;
    for (const Rigidbody* rb : engine.LiveComponents<Rigidbody>()) {
        if (!rb->isActiveAndEnabled() || rb->isKinematic) continue;
        const Transform& t = rb->transform();
        const glm::vec3 at = glm::vec3(poses.CorrectionOf(t) * glm::vec4(t.position(), 1.0f));
        if (glm::length(at - eye) > kRange) continue;
        const float radius = Footprint(*rb);
        if (radius <= 0.05f) continue;
        RaycastHit hit;
        RayQuery query;
        query.triggers = TriggerQuery::Ignore;
        query.ignore = &t;
        const glm::vec3 from = at + glm::vec3(0, kRayStart, 0);
        if (!world->Raycast(from, {0, -1, 0}, kRayStart + kFadeHeight, hit, query)) continue;
        const float height = std::max(0.0f, hit.distance - kRayStart);
        const float fade = 1.0f - height / kFadeHeight;
        if (fade <= 0.0f) continue;
        blobs_.push_back({hit.point + hit.normal * kLift, hit.normal,
                          radius * (1.0f + 0.3f * height / kFadeHeight), kDarkness * fade});
    }
}

}  // namespace sw
