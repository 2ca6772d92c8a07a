#pragma once

#include "platform/core/component.hpp"
#include "platform/input/touch.hpp"

namespace sw::game {

/// On a menu camera: a one-finger drag turns the view directly, sideways about the world
/// vertical and up or down about the camera's own x axis within a 0..40 degree band. Runs
/// after every other per-frame update, so it sees the frame's final pose.
class CameraMovement : public Component {
  public:
    /// Degrees of turn a frame can reach at most.
    static constexpr float kMaxStep = 22.0f;
    /// Pixel-seconds of finger movement in a frame that reach the largest step.
    static constexpr float kFullStep = 10.0f;
    /// The band of the camera's tilt, degrees.
    static constexpr float kMinTilt = 0.0f;
    static constexpr float kMaxTilt = 40.0f;
    /// Degrees a step may land outside the band: a step back to exactly 0 reads back a
    /// hair below it and must not be refused.
    static constexpr float kTiltSlack = 1e-3f;
    /// Seconds the garage stand waits before its own spin resumes.
    static constexpr double kPermissionDelay = 2.0;

    void OnLateUpdate() override;

    /// Waits 2 s of game time, then lets the garage's display stand spin by itself again.
    Routine UpgradeCarPermission();

  private:
    Touch touch;
    float rotationAroundXAxis = 0.0f;  ///< finger y movement × dt, sign flipped
    float rotationAroundYAxis = 0.0f;  ///< finger x movement × dt
    float deltaTime = 0.0f;            ///< seconds
    float xRot = 0.0f;                 ///< degrees this frame about the own x axis
    float yRot = 0.0f;                 ///< degrees this frame about the world vertical
    float xSign = 0.0f;
    float ySign = 0.0f;
};

}  // namespace sw::game
