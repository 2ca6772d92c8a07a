#pragma once

#include "platform/core/component.hpp"

namespace sw {

/// The player at the wheel: copies the engine's driving input into the VehicleController
/// on its object every physics step. Disable it to hand the car to the autopilot or a
/// replay, which write the controls themselves.
class VehicleInput : public Component {
  public:
    void OnPhysicsStep() override;
    void OnDisable() override;
};

}  // namespace sw
