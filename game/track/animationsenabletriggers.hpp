#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// Starts a movement animation on the vehicle's arrival: the one on this volume's object
/// or below it. It is never stopped again by this volume.
class animationsenabletriggers : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
