/*
 * When a player collider enters, sets the start flag on the current MoveHeliCopter instance, if
 * there is one; that instance then does the flying itself.
 */
#include "game/track/heli_copter_movement.hpp"

#include "game/track/move_heli_copter.hpp"
#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(HeliCopterMovement) {}

void HeliCopterMovement::OnTriggerEnter(Collider& other) {
    if (!PlayerTag::Contains(other)) return;
    if (MoveHeliCopter* helicopter = MoveHeliCopter::Instance) helicopter->_IsMoveHeli = true;
}

}  // namespace sw::game
