/*
 * Orbits a camera rig from one-finger drags and lets it coast afterwards. Each update reads the
 * touches into yaw and pitch velocities, damps them, adds them to the rig's angles and moves the
 * rig towards its resting local position. The velocities outlive the touch, which is what carries
 * the turn on after release.
 */
#include "game/camera/camera_touch_movement_control.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

namespace sw::game {
namespace {

/// An Euler angle read back in [0, 360) as −180..180: a rig tipped 5 degrees up reads
/// −5, not 355, so the clamp lifts it to the lower limit instead of flinging it down
/// to the upper one.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

CameraTouchMovementControl* CameraTouchMovementControl::Instance = nullptr;

SW_REGISTER_COMPONENT(CameraTouchMovementControl) {
    t.Field("response", &CameraTouchMovementControl::response)
        .Field("yMinLimit", &CameraTouchMovementControl::yMinLimit)
        .Field("yMaxLimit", &CameraTouchMovementControl::yMaxLimit)
        .Field("Is_ResetRot", &CameraTouchMovementControl::Is_ResetRot);
}

void CameraTouchMovementControl::OnCreate() {
    Instance = this;
    if (Transform* child = transform().GetChild(0))
        _cameraObj = Ref<GameObject>(&child->gameObject());
}

void CameraTouchMovementControl::OnEnable() {
    if (Is_ResetRot) transform().eulerAngles({0.0f, 0.0f, 0.0f});
}

void CameraTouchMovementControl::OnStart() {
    if (Camera* lens = Camera::Main(engine())) fieldOfView = lens->fieldOfView;
    touchLeftLimit = 0.0f;
    // The band spans the whole screen width, read once at start. Its ends are excluded, so a touch
    // at exactly x = 0 is ignored.
    touchRightLimit = static_cast<float>(DeviceOf(engine()).screenWidth);
}

void CameraTouchMovementControl::OnDestroy() {
    // A newer rig may have taken over `Instance`; clearing it unconditionally would drop that one.
    if (Instance == this) Instance = nullptr;
}

void CameraTouchMovementControl::OnUpdate() {
    ReadTouches();
    // Damping comes before the turn and goes by frames, not seconds. A 10 pixel move at response
    // 0.1 sets a velocity of 1 and turns 0.95 degrees this frame, then 0.9025; left to coast, it
    // adds up to about 19 degrees.
    xOffset *= kYawKeep;
    yOffset *= kPitchKeep;
    Turn();
    Drift();
}

void CameraTouchMovementControl::ReadTouches() {
    const auto& touches = Input::For(engine()).touches();
    if (touches.size() != 1) {
        // Another finger ends the drag. Going back to one finger does not resume it without a new
        // Began, so a stale `initialPos` cannot cause a jump.
        isSingleTouchEnabled = false;
        isMultiTouchEnabled =
            touches.size() == 2 && InBand(touches[0].position.x) && InBand(touches[1].position.x);
        return;
    }
    isMultiTouchEnabled = false;
    const Touch& touch = touches[0];
    // Leaving the band ends the drag too, and sliding back in does not restart it.
    if (!InBand(touch.position.x)) {
        isSingleTouchEnabled = false;
        return;
    }
    const glm::vec3 finger(touch.position, 0.0f);
    if (touch.phase == TouchPhase::Began) {
        initialPos = finger;
        isSingleTouchEnabled = true;
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        isSingleTouchEnabled = false;
    } else if (isSingleTouchEnabled) {
        xDiff = finger.x - initialPos.x;
        yDiff = finger.y - initialPos.y;
        // Moves the reference along, so each difference covers one frame's movement and not the
        // whole drag.
        initialPos = finger;
        // A finger held still keeps the velocity it had, so the turn coasts on.
        if (std::abs(xDiff) > kDeadZone) xOffset = xDiff * response;
        if (std::abs(yDiff) > kDeadZone) yOffset = yDiff * response;
    }
}

void CameraTouchMovementControl::Turn() {
    // Pitch subtracts its velocity while yaw adds it: pitch 20 with a `yOffset` of 0.9 becomes
    // 19.1. Roll is forced to zero. If the limits are swapped, the pitch comes out as `yMaxLimit`.
    eulerAngle = transform().eulerAngles();
    // Not std::clamp: limits swapped in scene data must not be undefined behaviour.
    const float pitch = std::min(std::max(Signed(eulerAngle.x) - yOffset, yMinLimit), yMaxLimit);
    const float yaw = eulerAngle.y + xOffset;
    eulerAngle = {pitch, yaw, 0.0f};
    transform().eulerAngles(eulerAngle);
}

void CameraTouchMovementControl::Drift() {
    const glm::vec3 at = transform().localPosition();
    // Skips the write once the rig has arrived. Otherwise it covers a share of what remains: a
    // 0.02 s frame takes 4 percent, and the clamp keeps a frame longer than 0.5 s from
    // overshooting.
    if (at == targetPos) return;
    const float share =
        std::clamp(static_cast<float>(clock().deltaTime()) * f_PosLerpSpeed, 0.0f, 1.0f);
    transform().localPosition(at + (targetPos - at) * share);
}

}  // namespace sw::game
