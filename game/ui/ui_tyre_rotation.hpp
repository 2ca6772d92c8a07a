#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// A tyre icon spinning about its own z axis at a steady 50 degrees per second.
class UITyreRotation : public Component {
  public:
    static constexpr float kDegreesPerSecond = 50.0f;

    void OnUpdate() override;
};

}  // namespace sw::game
