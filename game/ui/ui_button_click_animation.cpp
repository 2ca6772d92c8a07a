/*
 * Requests the shared press bounce on its own object at pointer down; pointer up is handled but
 * does nothing.
 */
#include "game/ui/ui_button_click_animation.hpp"

#include "game/ui/button_click_effect.hpp"
#include "platform/core/component_registry.hpp"

namespace sw::game {

void UIButtonClickAnimation::OnPointerDown(const PointerEvent&) {
    RequestPressBounce(gameObject());
}

SW_REGISTER_COMPONENT(UIButtonClickAnimation) {}

}  // namespace sw::game
