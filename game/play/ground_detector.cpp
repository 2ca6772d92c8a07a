/*
 * Writes the shared grounded flag straight from trigger events: overlaps are not counted, so the
 * latest event wins, and without a game manager nothing is written.
 */
#include "game/play/ground_detector.hpp"

#include "game/play/game_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(GroundDetector) {}

void GroundDetector::OnTriggerEnter(Collider& other) {
    if (GameManager* manager = GameManager::Instance)
        manager->_IsGrounded = other.gameObject().name() != "LF_Trigger";
}

void GroundDetector::OnTriggerExit(Collider&) {
    if (GameManager* manager = GameManager::Instance) manager->_IsGrounded = false;
}

}  // namespace sw::game
