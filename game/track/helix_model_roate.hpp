#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// Spins its own object about its up axis (a helix decoration).
class HelixModelRoate : public Component {
  public:
    float HelixSpeed = 0.0f;  ///< degrees per second
    void OnUpdate() override;
};

}  // namespace sw::game
