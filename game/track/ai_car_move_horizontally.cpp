/*
 * Waits for a player collider, then moves one referenced object towards another at constant speed.
 * The trigger only sets a flag, and the per-frame update does the moving, reading both positions
 * afresh so that a goal that moves is followed.
 */
#include "game/track/ai_car_move_horizontally.hpp"

#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(AICarMoveHorizontally) {
    t.Field("_IsMove", &AICarMoveHorizontally::_IsMove)
        .Field("SourceObj", &AICarMoveHorizontally::SourceObj)
        .Field("DestinationObj", &AICarMoveHorizontally::DestinationObj);
}

void AICarMoveHorizontally::OnTriggerEnter(Collider& other) {
    if (PlayerTag::Contains(other)) _IsMove = true;
}

void AICarMoveHorizontally::OnUpdate() {
    if (!_IsMove) return;
    GameObject* source = SourceObj.Get();
    GameObject* goal = DestinationObj.Get();
    if (!source || !goal) return;
    const glm::vec3 from = source->transform().position();
    const glm::vec3 to = goal->transform().position();
    const glm::vec3 way = to - from;
    const float left = glm::length(way);
    const float step = kSpeed * static_cast<float>(clock().deltaTime());
    // A step that would reach or pass the goal lands exactly on it, which also keeps a zero
    // distance out of the division. From 60 units away, a 0.1 s frame gives a step of 1, so 1/60
    // of the way is covered.
    source->transform().position(left <= step ? to : from + way * (step / left));
}

}  // namespace sw::game
