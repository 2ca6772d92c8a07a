#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/vehicle/vehicle_controls.hpp"

namespace sw {
class VehicleController;
}

namespace sw::game {

class LevelRoute;

/// Drives the vehicle it sits on along the built level's route: pure-pursuit steering
/// towards a point ahead on the route and throttle and brake to hold the route's target
/// speeds, braking early enough for slower stretches. It only writes the vehicle's
/// controls, at every physics step, and lets go once play is no longer running.
class Autopilot : public Component {
  public:
    /// Metres ahead the steering aims at, at least ...
    float minLookAhead = 7.0f;
    /// ... and this many seconds of travel.
    float lookAheadTime = 0.55f;
    /// Braking the speed plan may count on, m/s².
    float planDecel = 7.0f;
    /// How far ahead the speed plan looks, metres.
    float planHorizon = 120.0f;
    /// Drives beside a player at the window: lets go of the car while a page holds it and
    /// hands it over while the player holds a driving control.
    bool coDriver = false;

    void OnStart() override;
    void OnPhysicsStep() override;

    /// The controls for a car at `along` metres with `speed` m/s forward and the aim point
    /// at `aimRight`, `aimForward` metres in the car's own frame.
    VehicleControls Decide(float speed, float targetSpeed, float aimRight, float aimForward,
                           float steerLimitDegrees, float wheelBase, bool grounded) const;
    /// Metres along the route the car was last seen at.
    float progress() const { return along_; }

  private:
    LevelRoute* Route() const;

    Ref<VehicleController> controller_;
    int segment_ = 0;
    float along_ = 0.0f;
};

}  // namespace sw::game
