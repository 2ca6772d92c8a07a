#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class VehicleController;
}

namespace sw::game {

/// The finish-approach steerer on the vehicle: while `_IsRccCameraRotate` is set it
/// eases its object onto the level's finish viewpoint `CameraRotateObj[MyPos]`; scene
/// events can also turn it to look at the vehicle or steer the vehicle to the finish.
class LevelCompleteCameraRotation : public Component {
  public:
    static LevelCompleteCameraRotation* Instance;
    /// Index of the viewpoint among the level's `CameraRotateObj`.
    static int MyPos;

    /// Share of the remaining way covered per second of physics time.
    static constexpr float kFollowRate = 2.0f;
    /// Radians and metres per second of MoveCar.
    static constexpr float kSteerRate = 4.0f;

    bool _IsRccCameraRotate = false;
    Ref<VehicleController> carController;

    void OnStart() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

    /// Turns its object to look at the vehicle.
    void LoookAtCar();
    /// Turns the vehicle towards the level's `LcTrigger` and moves it there, a step of at
    /// most 4 × frame time radians and units.
    void MoveCar();
};

}  // namespace sw::game
