/*
 * Switches on a movement animation found in this object's hierarchy when the player's collider
 * enters.
 */
#include "game/track/animationsenabletriggers.hpp"

#include "game/track/movement_animation.hpp"
#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(animationsenabletriggers) {}

void animationsenabletriggers::OnTriggerEnter(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    // MovementAnimation starts its routine from OnEnable, so enabling the component is all that is
    // needed here.
    if (auto* animation = gameObject().GetComponentInChildren<MovementAnimation>())
        animation->enabled(true);
}

}  // namespace sw::game
