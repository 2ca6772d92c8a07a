/*
 * Turns a camera from the movement of a single finger, and separately offers a delayed routine
 * that clears a flag on the garage's stand. Each late update converts the movement into a capped
 * pitch step and yaw step; the pitch is applied only if the result stays in its band, the yaw
 * regardless.
 */
#include "game/camera/camera_movement.hpp"

#include <algorithm>
#include <cmath>

#include "game/menus/car_scroller.hpp"
#include "game/menus/upgrade_vechicle.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace sw::game {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

/// An Euler angle read back in [0, 360) as −180..180. A camera tilted back to exactly 0
/// may read 359.99; taken as it stands, that would lock the tilt for good.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

SW_REGISTER_COMPONENT(CameraMovement) {}

void CameraMovement::OnLateUpdate() {
    const auto& touches = Input::For(engine()).touches();
    if (touches.size() != 1 || touches[0].phase != TouchPhase::Moved) return;
    touch = touches[0];
    const glm::vec2 d = touch.deltaPosition;

    deltaTime = static_cast<float>(clock().deltaTime());
    rotationAroundYAxis = d.x * deltaTime;
    rotationAroundXAxis = -d.y * deltaTime;
    xSign = d.y * deltaTime < 0.0f ? 1.0f : -1.0f;
    ySign = d.x * deltaTime > 0.0f ? 1.0f : -1.0f;
    // Movement is weighted by frame time: 100 pixels in a 0.02 s frame make 2 of the 10
    // pixel-seconds, so a fifth of 22, or 4.4 degrees. Above 10 the step stays at 22.
    xRot = xSign * Lerp(0.0f, kMaxStep, std::abs(d.y) * deltaTime / kFullStep);
    yRot = ySign * Lerp(0.0f, kMaxStep, std::abs(d.x) * deltaTime / kFullStep);

    // A step that would leave the band is dropped whole, not shortened: at 38 degrees a step of
    // 4.4 is refused and the tilt stays at 38.
    const float tilt = Signed(transform().eulerAngles().x) + xRot;
    if (tilt >= kMinTilt - kTiltSlack && tilt <= kMaxTilt + kTiltSlack)
        transform().Rotate({1.0f, 0.0f, 0.0f}, xRot, Space::Self);
    transform().Rotate({0.0f, 1.0f, 0.0f}, yRot, Space::World);
}

Routine CameraMovement::UpgradeCarPermission() {
    co_await Seconds(kPermissionDelay);
    // Looked up after the wait, because the garage may have gone in the meantime.
    UpgradeVechicle* garage = UpgradeVechicle::Instance;
    if (!garage) co_return;
    CarScroller* stand = garage->carUpgrade.Get();
    if (stand) stand->permissionFromCarRotaionScript = false;
}

}  // namespace sw::game
