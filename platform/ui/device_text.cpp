/*
 * Chooses one of three strings by the input device used last and writes it to the Text on the same
 * object, on enable and again on each update.
 */
#include "platform/ui/device_text.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/text.hpp"

namespace sw {

// Returns a reference to one of this component's own strings, so it must not outlive the
// component.
const std::string& DeviceText::For(InputDevice device) const {
    switch (device) {
        case InputDevice::Gamepad:
            return gamepad.empty() ? keyboard : gamepad;
        case InputDevice::Touch:
            return touch.empty() ? keyboard : touch;
        case InputDevice::Keyboard:
            break;
    }
    return keyboard;
}

void DeviceText::Apply() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const std::string& wanted = For(Input::For(engine()).lastDevice());
    // Compared first, so an unchanged text is not assigned again each update.
    if (text->text != wanted) text->text = wanted;
}

SW_REGISTER_COMPONENT(DeviceText) {
    t.Field("keyboard", &DeviceText::keyboard)
        .Field("gamepad", &DeviceText::gamepad)
        .Field("touch", &DeviceText::touch);
}

}  // namespace sw
