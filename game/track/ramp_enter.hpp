#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// A ramp that moves while the vehicle is on it: entering makes the vehicle a child of
/// the ramp (so it rides along) and starts the ramp's movement; leaving lets go of the
/// vehicle and stops the ramp where it is.
class RampEnter : public Component {
  public:
    /// The vehicle body last carried.
    Ref<Rigidbody> player;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Parents `body`'s object under `trigger`'s object and enables the movement animation
    /// on that object or above, which carries the body from its next physics step.
    static void Carry(Component& trigger, Rigidbody& body);
    /// Moves `body`'s object to the top of the scene and disables that movement animation.
    static void Release(Component& trigger, Rigidbody& body);
};

}  // namespace sw::game
