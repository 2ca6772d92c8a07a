/*
 * Moves this object back from its offset as the target of the parent's FollowCamera speeds up.
 * Each late update reads a speed, turns it into a wanted distance and eases pullBack_ towards it,
 * while the offset itself stays unchanged.
 */
#include "platform/vehicle/chase_framing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw {

float ChaseFraming::PullBackFor(float speed) const {
    const float s = std::max(std::abs(speed), 0.0f);
    // The floor avoids 0 / 0 at rest. With maxPullBack 2 and halfSpeed 20, speed 20 gives 1, half
    // the maximum, and speed 60 gives 1.5.
    const float half = std::max(halfSpeed, 1e-3f);
    // Rises steeply at first and flattens out: a fast car gets room, a very fast one no more.
    return std::max(maxPullBack, 0.0f) * s / (s + half);
}

float ChaseFraming::ReadSpeed(Transform& target, float seconds) {
    if (const Rigidbody* body = target.gameObject().GetComponent<Rigidbody>()) {
        last_.Reset(&target);
        lastPosition_ = target.position();
        return glm::length(body->velocity());
    }
    // Anything else that moves is measured by how far it went since the last frame.
    const glm::vec3 now = target.position();
    const bool same = last_.Get() == &target;
    last_.Reset(&target);
    const glm::vec3 before = lastPosition_;
    lastPosition_ = now;
    // A new target has no earlier position to measure from, and a zero step would divide by zero;
    // both keep the last speed.
    if (!same || seconds <= 0.0f) return speed_;
    return glm::length(now - before) / seconds;
}

void ChaseFraming::OnLateUpdate() {
    // The parent is looked up once, on the first late update; a later reparenting is not noticed.
    if (!found_) {
        found_ = true;
        const Transform* parent = transform().parent();
        if (parent) rig_ = Ref<FollowCamera>(parent->gameObject().GetComponent<FollowCamera>());
    }
    const float seconds = static_cast<float>(clock().deltaTime());
    FollowCamera* rig = rig_.Get();
    Transform* target = rig ? rig->target.Get() : nullptr;
    if (target) speed_ = ReadSpeed(*target, seconds);
    if (seconds > 0.0f) {
        const float goal = PullBackFor(target ? speed_ : 0.0f);
        // Exponential easing does not depend on the frame rate: for a fixed goal, two steps of
        // 0.01 s land where one of 0.02 s does.
        pullBack_ += (goal - pullBack_) * (1.0f - std::exp(-std::max(damping, 0.0f) * seconds));
    }
    transform().localPosition(offset + glm::vec3(0.0f, rise * pullBack_, -pullBack_));
}

SW_REGISTER_COMPONENT(ChaseFraming) {
    t.Field("offset", &ChaseFraming::offset)
        .Field("maxPullBack", &ChaseFraming::maxPullBack)
        .Field("halfSpeed", &ChaseFraming::halfSpeed)
        .Field("rise", &ChaseFraming::rise)
        .Field("damping", &ChaseFraming::damping);
}

}  // namespace sw
