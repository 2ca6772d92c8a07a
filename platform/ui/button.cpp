/*
 * A press runs in a fixed order: the code listeners, then the calls in onClick, then the engine's
 * ButtonPresses service if there is one. Pointer clicks and direct callers share Click(), so both
 * follow that order.
 */
#include "platform/ui/button.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/button_presses.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

int Button::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool Button::Click() {
    if (!CanBePressed()) return false;
    // Listeners may add or remove listeners, or switch the button off.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn();
    // Copied only after the listeners have run, so a call they add to onClick still runs in this
    // click.
    const auto calls = onClick;
    for (const UiCall& call : calls) call.Invoke();
    if (auto* presses = engine().Service<ButtonPresses>()) presses->Notify(*this);
    return true;
}

SW_REGISTER_COMPONENT(Button) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

}  // namespace sw
