#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// Spins its own object about its up axis (a wheel or turntable).
class WheelRotation : public Component {
  public:
    float SpeedOfWheel = 0.0f;  ///< degrees per second
    void OnUpdate() override;
};

}  // namespace sw::game
