#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// Spins its own object about its up axis, backwards: a positive speed turns it the other way from
/// the other spinners.
class asteroidrotate : public Component {
  public:
    float speed = 0.0f;  ///< degrees per second
    void OnUpdate() override;
};

}  // namespace sw::game
