#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Spins a helicopter's main rotor about its up axis and its tail rotor about its left axis.
class HelicopterWingsRotation : public Component {
  public:
    Ref<GameObject> HelicopterWings;  ///< main rotor
    Ref<GameObject> BackSideWings;    ///< tail rotor
    float WingsSpeed = 0.0f;          ///< degrees per second of both
    void OnUpdate() override;
};

}  // namespace sw::game
