#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/physics_types.hpp"

namespace sw {
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// A wind turbine that blows the vehicle along its forward direction when the vehicle is
/// the first thing within reach in front of it.
class WindTurbine : public Component {
  public:
    /// Reach of the wind, world units.
    static constexpr float kReach = 8.0f;

    /// Strength; the force at the hit point is forward × windForce × 100 N.
    float windForce = 100.0f;
    /// The body last blown.
    Ref<Rigidbody> rb;
    /// The last ray hit.
    RaycastHit hit;

    void OnPhysicsStep() override;
};

}  // namespace sw::game
