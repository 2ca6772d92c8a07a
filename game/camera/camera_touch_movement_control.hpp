#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// The menu's camera rig: one-finger drags orbit it (yaw about the vertical, pitch within
/// limits), and the turn carries on after the finger stops, slowing every frame. The
/// rig's first child is the camera. Reached through `Instance`.
class CameraTouchMovementControl : public Component {
  public:
    static CameraTouchMovementControl* Instance;

    /// Per-frame damping of the yaw and pitch velocities.
    static constexpr float kYawKeep = 0.95f;
    static constexpr float kPitchKeep = 0.9f;
    /// Finger movements of this many pixels or less leave the velocity as it was.
    static constexpr float kDeadZone = 0.01f;

    /// Degrees per pixel of finger movement.
    float response = 0.1f;
    /// Pitch limits, degrees.
    float yMinLimit = 10.0f;
    float yMaxLimit = 80.0f;
    /// Level the rig each time it is switched on.
    bool Is_ResetRot = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// A one-finger drag is in progress.
    bool dragging() const { return isSingleTouchEnabled; }
    /// Two fingers are down, both inside the band.
    bool twoFingersInBand() const { return isMultiTouchEnabled; }
    /// The camera under the rig.
    GameObject* cameraObject() const { return _cameraObj.Get(); }

  private:
    void ReadTouches();
    void Turn();
    void Drift();
    bool InBand(float x) const { return x > touchLeftLimit && x < touchRightLimit; }

    Ref<GameObject> _cameraObj;
    bool isSingleTouchEnabled = false;
    bool isMultiTouchEnabled = false;
    glm::vec3 initialPos{0.0f};    ///< pixels, the finger in the previous frame
    float xDiff = 0.0f;            ///< pixels
    float yDiff = 0.0f;            ///< pixels
    float xOffset = 0.0f;          ///< yaw velocity, degrees per frame
    float yOffset = 0.0f;          ///< pitch velocity, degrees per frame
    glm::vec3 eulerAngle{0.0f};    ///< degrees
    float fieldOfView = 0.0f;      ///< degrees, the main camera's lens at the scene start
    float touchLeftLimit = 0.0f;   ///< pixels
    float touchRightLimit = 0.0f;  ///< pixels
    glm::vec3 targetPos{0.0f};     ///< local position the rig drifts to
    float f_PosLerpSpeed = 2.0f;   ///< share of the way per second
};

}  // namespace sw::game
