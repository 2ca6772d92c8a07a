#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Spins a set of propellers about their own forward axes, all at one rate.
class RotatePropeller : public Component {
  public:
    std::vector<Ref<GameObject>> ListOfRotatePropeller;  ///< the objects turned
    float Speed = 0.0f;                                  ///< degrees per second
    void OnUpdate() override;
};

}  // namespace sw::game
