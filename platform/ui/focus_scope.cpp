/*
 * Adds the page to the engine's UiFocus when enabled and removes it when disabled.
 */
#include "platform/ui/focus_scope.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw {

void FocusScope::OnEnable() {
    UiFocus::For(engine()).AddScope(*this);
}

void FocusScope::OnDisable() {
    // Uses the plain service lookup with a null check: if the engine has no UiFocus, there is no
    // list to leave.
    if (UiFocus* focus = engine().Service<UiFocus>()) focus->RemoveScope(*this);
}

SW_REGISTER_COMPONENT(FocusScope) {
    t.Field("defaultButton", &FocusScope::defaultButton)
        .Field("backButton", &FocusScope::backButton)
        .Field("modal", &FocusScope::modal)
        .Field("dismissOnAnyInput", &FocusScope::dismissOnAnyInput);
}

}  // namespace sw
