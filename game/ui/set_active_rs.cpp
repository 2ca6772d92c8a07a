/*
 * Applies the scene's Is_ActiveState to its own object at start; myScript points to the latest
 * created instance until that one is destroyed.
 */
#include "game/ui/set_active_rs.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SetActiveRS* SetActiveRS::myScript = nullptr;

void SetActiveRS::OnStart() {
    gameObject().SetActive(Is_ActiveState);
}

void SetActiveRS::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

SW_REGISTER_COMPONENT(SetActiveRS) {
    t.Field("Is_ActiveState", &SetActiveRS::Is_ActiveState);
}

}  // namespace sw::game
