#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// A roller bed: while the vehicle is on it, every frame pushes the vehicle along its own
/// forward direction. Each entry starts its own push, so entering twice without leaving
/// pushes twice as hard until the vehicle leaves.
class RollerTrigger : public Component {
  public:
    /// Newtons added each frame along the vehicle's forward direction.
    static constexpr float kPush = 10000.0f;

    /// The vehicle body.
    Ref<Rigidbody> rb;
    /// The vehicle is on the roller.
    bool on = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    Routine Push();
};

}  // namespace sw::game
