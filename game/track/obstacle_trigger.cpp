/*
 * Keeps a flag on the shared GameManager set while a collider with the player's tag is inside the
 * zone.
 */
#include "game/track/obstacle_trigger.hpp"

#include "game/play/game_manager.hpp"
#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(ObstacleTrigger) {}

void ObstacleTrigger::OnTriggerEnter(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    // With no manager instance the event is dropped and not replayed later.
    if (GameManager* manager = GameManager::Instance) manager->underObstacle = true;
}

void ObstacleTrigger::OnTriggerExit(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    if (GameManager* manager = GameManager::Instance) manager->underObstacle = false;
}

}  // namespace sw::game
