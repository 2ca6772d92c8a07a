/*
 * Merges keyboard, gamepad and on-screen controls into one VehicleControls value per frame. Sample
 * first settles whether a modal page blocks the player and whether the on-screen controls show,
 * then picks a source: a scripted value, a neutral one while blocked, or the sum of the player's
 * devices. It reads what Input sampled, so it has to run after Input's own sample.
 */
#include "platform/input/driving_input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw {
namespace {

// Sticks rest a little off centre: travel inside `zone` counts as none, and the rest is
// stretched to the full range.
float DeadZone(float v, float zone) {
    // The cap keeps the divisor below at 0.05 or more. With a zone of 0.15, a stick at 0.575 gives
    // (0.575 - 0.15) / 0.85 = 0.5, and output starts from 0 at the zone's edge instead of jumping.
    zone = std::clamp(zone, 0.0f, 0.95f);
    if (std::abs(v) < zone) return 0.0f;
    return (v - std::copysign(zone, v)) / (1.0f - zone);
}

}  // namespace

DrivingInput::DrivingInput(Engine& engine) : engine_(engine), input_(Input::For(engine)) {
    // Input::For has already run in the initialiser list, so Input's hook is added before this
    // one.
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this](double dt) { Sample(dt); });
}

DrivingInput::~DrivingInput() = default;

DrivingInput& DrivingInput::For(Engine& engine) {
    if (DrivingInput* existing = engine.Service<DrivingInput>()) return *existing;
    auto driving = std::make_shared<DrivingInput>(engine);
    DrivingInput& ref = *driving;
    engine.SetService<DrivingInput>(driving);
    return ref;
}

void DrivingInput::SetScheme(ControlScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    // A wheel angle or grabbing finger from the old scheme must not carry over into the new one.
    onScreen_.Reset();
}

bool DrivingInput::SetScheme(int scheme) {
    // 1 lies between the two enumerators but names no scheme, so it is refused before the cast.
    if (scheme != 0 && scheme != 2) return false;
    SetScheme(static_cast<ControlScheme>(scheme));
    return true;
}

void DrivingInput::Sample(double seconds) {
    const UiFocus* focus = engine_.Service<UiFocus>();
    blocked_ = focus && focus->modalOpen();
    const bool wanted =
        onScreenMode == OnScreenMode::Always ||
        (onScreenMode == OnScreenMode::Auto && input_.lastDevice() == InputDevice::Touch);
    onScreenShown_ = wanted && onScreenAllowed && !blocked_;
    if (onScreenShown_) {
        const Device& device = DeviceOf(engine_);
        onScreen_.Update(input_.touches(), glm::vec2(device.screenWidth, device.screenHeight),
                         scheme_, static_cast<float>(seconds));
    } else {
        // Hidden controls hold nothing: a pedal held as a page opened is let go.
        onScreen_.Reset();
    }
    // Tested before blocked_, so a held script value still drives while a modal page is up.
    if (scripted_) {
        controls_ = *scripted_;
        return;
    }
    if (blocked_) {
        controls_ = {};
        return;
    }
    const Input& in = input_;
    const OnScreenState& screen = onScreen_.state();
    const GamepadState& pad = in.gamepad();
    const auto key = [&](Key a, Key b) { return in.GetKey(a) || in.GetKey(b) ? 1.0f : 0.0f; };

    float throttle = key(Key::Up, Key::W) - key(Key::Down, Key::S);
    float steer = key(Key::Right, Key::D) - key(Key::Left, Key::A);
    float brake = in.GetKey(Key::Space) ? 1.0f : 0.0f;
    bool handbrake = in.GetKey(Key::LeftShift);
    if (pad.connected) {
        steer += DeadZone(pad.leftStick.x, stickDeadZone);
        throttle += pad.rightTrigger - pad.leftTrigger;
        handbrake = handbrake || pad.south;
    }
    // Scaled before the on-screen steering is added, so the sensitivity leaves the wheel and
    // buttons alone.
    steer *= steeringSensitivity;
    // The brake pedal brakes, and reverses once the car stands: a negative throttle.
    throttle += (screen.gas ? 1.0f : 0.0f) - (screen.brake ? 1.0f : 0.0f);
    steer += screen.Steer(scheme_, onScreen_.layout);
    handbrake = handbrake || screen.handbrake;
    // Devices add up, so Up plus a full right trigger makes 2 and is cut to 1, while opposite
    // inputs cancel out.
    controls_ = VehicleControls{.throttle = std::clamp(throttle, -1.0f, 1.0f),
                                .brake = std::clamp(brake, 0.0f, 1.0f),
                                .steer = std::clamp(steer, -1.0f, 1.0f),
                                .handbrake = handbrake};
}

}  // namespace sw
