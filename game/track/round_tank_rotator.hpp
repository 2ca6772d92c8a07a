#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Spins a set of round tanks about their own up axes, all at one rate.
class RoundTankRotator : public Component {
  public:
    std::vector<Ref<GameObject>> NoOfRotateObj;  ///< the objects turned
    float SpeedOfObject = 0.0f;                  ///< degrees per second
    void OnUpdate() override;
};

}  // namespace sw::game
