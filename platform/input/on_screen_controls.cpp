/*
 * Works out which on-screen pedals and buttons are pressed and how far the wheel is turned. Each
 * Update rebuilds the state from the touches it is given; only the wheel's angle and the finger
 * holding it, with its grab reference, last between frames. Buttons and pedals are tested in
 * screen shares, the wheel in pixels. Steer then reduces the state to one value for the scheme.
 */
#include "platform/input/on_screen_controls.hpp"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

float AngleAbout(glm::vec2 center, glm::vec2 point) {
    return glm::degrees(std::atan2(point.y - center.y, point.x - center.x));
}

}  // namespace

float OnScreenState::Steer(ControlScheme scheme, const OnScreenLayout& layout) const {
    if (scheme == ControlScheme::SteeringWheel) {
        // With a limit of 180 degrees, a wheel at 90 steers 0.5; a limit of zero or less steers
        // nothing instead of dividing by it.
        return layout.wheelMaxAngle > 0.0f
                   ? std::clamp(wheelAngle / layout.wheelMaxAngle, -1.0f, 1.0f)
                   : 0.0f;
    }
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

void OnScreenControls::Update(const std::vector<Touch>& touches, glm::vec2 screen,
                              ControlScheme scheme, float seconds) {
    // Touch positions are divided by the screen size below; without a usable size the previous
    // state stands.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const float wheelAngle = state_.wheelAngle;
    state_ = OnScreenState{.wheelAngle = wheelAngle};
    // The wheel is round on the screen: measure in pixels, about its centre.
    const glm::vec2 center = layout.wheelCenter * screen;
    const float radius = layout.wheelRadius * screen.y;
    bool wheelFingerSeen = false;
    for (const Touch& t : touches) {
        // The UI took this finger when it went down, so it must not press a pedal beneath.
        if (t.claimed) continue;
        const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (scheme == ControlScheme::SteeringWheel && t.fingerId == wheelFinger_) {
            if (lifted) {
                wheelFinger_ = -1;
                continue;
            }
            // The remainder takes the short way round: from 170 to -170 degrees is 20, not -340. A
            // wheel grabbed at its top (90) and dragged to 60 has turned -30, so from rest it
            // reads +30, to the right.
            wheelFingerSeen = true;
            // Anticlockwise is a rising angle on a y-up screen; the wheel counts clockwise.
            const float turned =
                std::remainder(AngleAbout(center, t.position) - grabTouch_, 360.0f);
            state_.wheelAngle =
                std::clamp(grabAngle_ - turned, -layout.wheelMaxAngle, layout.wheelMaxAngle);
            // Past half a turn the finger's angle wraps; follow it round in steps.
            if (std::abs(turned) > 90.0f) {
                // The new base is the clamped angle, so anything the finger turned beyond the stop
                // by then is forgotten.
                grabAngle_ = state_.wheelAngle;
                grabTouch_ = AngleAbout(center, t.position);
            }
            state_.wheelHeld = true;
            continue;
        }
        if (lifted) continue;
        const glm::vec2 share = t.position / screen;
        // Only a touch that starts inside the wheel grabs it, and only while no other finger holds
        // it; sliding onto it does nothing. The grab stores both angles so the wheel does not jump
        // to the finger.
        if (scheme == ControlScheme::SteeringWheel && wheelFinger_ < 0 &&
            t.phase == TouchPhase::Began && glm::length(t.position - center) <= radius) {
            wheelFinger_ = t.fingerId;
            wheelFingerSeen = true;
            grabAngle_ = state_.wheelAngle;
            grabTouch_ = AngleAbout(center, t.position);
            state_.wheelHeld = true;
            continue;
        }
        if (scheme == ControlScheme::Buttons) {
            state_.left = state_.left || layout.steerLeft.Contains(share);
            state_.right = state_.right || layout.steerRight.Contains(share);
        }
        // Any finger resting on a pedal counts, whatever its phase, so a thumb can slide from gas
        // to brake without lifting.
        state_.gas = state_.gas || layout.gasPedal.Contains(share);
        state_.brake = state_.brake || layout.brakePedal.Contains(share);
        state_.handbrake = state_.handbrake || layout.handbrake.Contains(share);
    }
    // The holding finger may vanish without a lift being seen here; forgetting it lets the wheel
    // be grabbed again.
    if (!wheelFingerSeen) wheelFinger_ = -1;
    if (!state_.wheelHeld) {
        // At 540 degrees per second, a sixtieth of a second takes off 9 degrees; max and min stop
        // the wheel at 0 instead of letting it swing past.
        const float back = layout.wheelReturnSpeed * seconds;
        state_.wheelAngle = state_.wheelAngle > 0.0f ? std::max(0.0f, state_.wheelAngle - back)
                                                     : std::min(0.0f, state_.wheelAngle + back);
    }
}

}  // namespace sw
