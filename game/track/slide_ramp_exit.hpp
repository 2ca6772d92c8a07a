#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// The end of a slide: leaving it lets go of the vehicle and stops the movement animation on
/// this volume's object or above it, as leaving a ramp does.
class SlideRampExit : public Component {
  public:
    /// The vehicle body last seen.
    Ref<Rigidbody> player;

    void OnTriggerExit(Collider& other) override;
};

}  // namespace sw::game
