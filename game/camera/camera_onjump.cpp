/*
 * Drives the follow camera's distance, height and side turn around a trigger volume. Entering
 * marks the camera as jumping, switches wall-clip protection off and starts the pull-back; leaving
 * replaces that routine with the ease-back, which undoes both settings when it finishes. The
 * pull-back keeps its latest distance, height and swing in members and the ease-back starts from
 * those, so leaving early eases from the point reached.
 */
#include "game/camera/camera_onjump.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw::game {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

SW_REGISTER_COMPONENT(CameraOnjump) {
    t.Field("CameraDistance", &CameraOnjump::CameraDistance)
        .Field("CameraHeight", &CameraOnjump::CameraHeight)
        .Field("rotationangles", &CameraOnjump::rotationangles)
        .Field("rotationSide", &CameraOnjump::rotationSide)
        .Field("speed", &CameraOnjump::speed)
        .Field("obstacle", &CameraOnjump::obstacle);
}

float CameraOnjump::SwingFor(int side, float angles) {
    if (side == 0) return angles;
    if (side == 1) return -angles;
    return 0.0f;
}

void CameraOnjump::OnStart() {
    FollowCamera* follow = engine().FindObjectOfType<FollowCamera>();
    follow_ = Ref<FollowCamera>(follow);
    if (follow) {
        WallClipProtector* clip = follow->gameObject().GetComponentInChildren<WallClipProtector>();
        wallClip_ = Ref<WallClipProtector>(clip);
    }
    rotationangle = SwingFor(rotationSide, rotationangles);
}

// Must match what the routines wait for. With `obstacle` they resume on physics steps, so time has
// to grow by the fixed step; frame time would make the move last too long or too short.
float CameraOnjump::Step() const {
    return obstacle ? static_cast<float>(clock().fixedDeltaTime())
                    : static_cast<float>(clock().deltaTime());
}

void CameraOnjump::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    FollowCamera* follow = follow_.Get();
    if (!follow) return;
    follow->jumping = true;
    if (WallClipProtector* clip = wallClip_.Get()) clip->enabled(false);
    // Entering again during the ease-back starts over from where the camera is; the two
    // routines must never pull at the camera together.
    StopRoutine(endJump);
    StopRoutine(startJump);
    startJump = StartRoutine(PullBack());
}

void CameraOnjump::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    ll = 0.0f;
    yRot = 0.0f;
    StopRoutine(startJump);
    StopRoutine(endJump);
    endJump = StartRoutine(EaseBack());
}

Routine CameraOnjump::PullBack() {
    time = 0.0f;
    while (time < speed) {
        deltaTime = Step();
        // Time advances before the share is taken, so the last pass reaches or passes 1 and the
        // clamp lands it exactly on the target. A `speed` of zero or less skips the loop and with
        // it the division.
        time += deltaTime;
        ll = time / speed;
        FollowCamera* follow = follow_.Get();
        if (!follow) co_return;
        // With the default fields and 0.25 s elapsed the share is 0.25: distance 4 + 11 * 0.25 =
        // 6.75, height 2.5 + 7.5 * 0.25 = 4.375, swing 45 * 0.25 = 11.25.
        follow->distance = Lerp(kPlayDistance, CameraDistance, ll);
        follow->height = Lerp(kPlayHeight, CameraHeight, ll);
        yRot = yrotFinal = Lerp(0.0f, rotationangle, ll);
        distance = follow->distance;
        height = follow->height;
        // The swing sets a turning rate, not an angle: a `yRot` of 11.25 turns at 112.5 degrees a
        // second, and the step scales that to this pass.
        follow->Turn(deltaTime * yRot * kTurnRate);
        if (obstacle) {
            co_await NextPhysicsStep();
        } else {
            co_await NextFrame();
        }
    }
}

Routine CameraOnjump::EaseBack() {
    time = 0.0f;
    const float span = speed * 0.25f;
    while (time < span) {
        deltaTime = Step();
        time += deltaTime;
        ll = time / span;
        FollowCamera* follow = follow_.Get();
        if (!follow) co_return;
        follow->distance = Lerp(distance, kPlayDistance, ll);
        follow->height = Lerp(height, kPlayHeight, ll);
        yRot = Lerp(yrotFinal, 0.0f, ll);
        follow->Turn(deltaTime * yRot * kTurnRate);
        if (obstacle) {
            co_await NextPhysicsStep();
        } else {
            co_await NextFrame();
        }
    }
    // Reached only when the ease-back runs to its end. Re-entering stops the routine first, which
    // leaves `jumping` set and the protector off for the new pull-back.
    if (FollowCamera* follow = follow_.Get()) follow->jumping = false;
    if (WallClipProtector* clip = wallClip_.Get()) clip->enabled(true);
}

}  // namespace sw::game
