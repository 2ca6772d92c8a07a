#pragma once

#include <string>

#include "platform/core/component.hpp"

namespace sw {

enum class InputDevice;

/// Words written for the device in the player's hands: keeps the Text on its object
/// showing the text for the last-used device (keys, gamepad buttons or touch), switching
/// as soon as the player picks up another device.
class DeviceText : public Component {
  public:
    std::string keyboard;  ///< shown after keys (and at first)
    std::string gamepad;   ///< shown after a gamepad; the keyboard text when empty
    std::string touch;     ///< shown after a touch or click; the keyboard text when empty

    void OnEnable() override { Apply(); }
    void OnUpdate() override { Apply(); }

    /// The text for `device`.
    const std::string& For(InputDevice device) const;

  private:
    void Apply();
};

}  // namespace sw
