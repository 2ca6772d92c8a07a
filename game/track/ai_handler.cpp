/*
 * Deactivates the referenced object at start and activates it when any collider enters; an empty
 * reference is skipped, and later entries merely activate it again.
 */
#include "game/track/ai_handler.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(AIHandler) {
    t.Field("AIObject", &AIHandler::AIObject);
}

void AIHandler::OnStart() {
    if (GameObject* object = AIObject.Get()) object->SetActive(false);
}

void AIHandler::OnTriggerEnter(Collider&) {
    if (GameObject* object = AIObject.Get()) object->SetActive(true);
}

}  // namespace sw::game
