/*
 * Moves an object round a ring of four targets, with four bool flags as its only progress state: a
 * set flag runs its leg, and arrival clears all four before setting the next.
 */
#include "game/track/waypoint_patrol.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"

namespace sw::game {

void WaypointPatrol::Patrol(const std::array<glm::vec3, 4>& headings, float dt) {
    const std::array<bool*, 4> legs{&_IsBoolTargetObject1, &_IsBoolTargetObject2,
                                    &_IsBoolTargetObject3, &_isBoolTargetObject4};
    const std::array<const Ref<GameObject>*, 4> targets{&TargetObject1, &TargetObject2,
                                                        &TargetObject3, &TargetObject4};
    for (std::size_t k = 0; k < legs.size(); ++k) {
        if (!*legs[k]) continue;
        const GameObject* target = targets[k]->Get();
        if (!target) continue;
        const glm::vec3 here = transform().position();
        const glm::vec3 goal = target->transform().position();
        const glm::vec3 offset = goal - here;
        const float distance2 = glm::dot(offset, offset);
        if (distance2 < kArrived) {
            for (bool* leg : legs) *leg = false;
            *legs[(k + 1) % legs.size()] = true;
            continue;
        }
        transform().rotation(EulerToQuat(headings[k]));
        const float step = kSpeed * dt;
        const float distance = std::sqrt(distance2);
        // Landing exactly on the goal avoids overshoot and lets the next pass find the leg
        // finished. With dt = 0.02 the step is 0.2, so 0.15 away lands at once. The arrival test
        // above keeps the divisor from being zero.
        transform().position(distance <= step ? goal : here + offset * (step / distance));
    }
}

}  // namespace sw::game
