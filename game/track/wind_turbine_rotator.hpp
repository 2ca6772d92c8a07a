#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Spins wind turbines about their own left axes; the first turns at the given rate, the others
/// twice as fast.
class WindTurbineRotator : public Component {
  public:
    std::vector<Ref<GameObject>> NumberOfTurbines;  ///< the rotors turned
    float TurbineSpeed = 0.0f;                      ///< degrees per second of the first rotor
    void OnUpdate() override;
};

}  // namespace sw::game
