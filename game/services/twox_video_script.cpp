/*
 * Polls the shared claim flag every frame and calls SetActive only when the panel's state differs
 * from it; without a panel it does nothing.
 */
#include "game/services/twox_video_script.hpp"

#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(TwoxVideoScript) {
    t.Field("_pannel", &TwoxVideoScript::_pannel);
}

void TwoxVideoScript::OnUpdate() {
    GameObject* panel = _pannel.Get();
    if (!panel) return;
    const bool claiming = StaticVariables::_onClaimButtonClick;
    if (panel->activeSelf() != claiming) panel->SetActive(claiming);
}

}  // namespace sw::game
