#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}

namespace sw::game {

/// Keeps an airborne vehicle from tipping over: past 12 degrees of pitch it twists the
/// body back towards level and thickens its angular drag; on the ground it hands the
/// body back its light drag.
class AntiRolling : public Component {
  public:
    /// Degrees of pitch either side of level that are left alone.
    static constexpr float kFreePitch = 12.0f;
    /// Torque per kilogram per second of frame time.
    static constexpr float kTorquePerMass = 75.0f;
    static constexpr float kAirAngularDrag = 10.0f;
    static constexpr float kGroundAngularDrag = 0.05f;

    Ref<Rigidbody> rb;
    /// The body's mass when the component starts, kg.
    float mass = 0.0f;
    /// The last measured pitch, degrees in −180..180.
    float angle = 0.0f;

    void OnStart() override;
    void OnUpdate() override;

    /// A pitch of 0..360 degrees brought into −180..180.
    static float SignedPitch(float degrees);
};

}  // namespace sw::game
