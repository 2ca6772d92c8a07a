#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// The start of a slide: entering carries the vehicle and starts the slide's movement as a
/// ramp does, but leaving this volume lets nothing go; a SlideRampExit further on does.
class SlideRampEnter : public Component {
  public:
    /// The vehicle body last seen.
    Ref<Rigidbody> player;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
