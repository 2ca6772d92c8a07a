#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/input/touch.hpp"

namespace sw {

/// The on-screen driving controls the game switches between.
enum class ControlScheme {
    Buttons = 0,        ///< left and right steering buttons, gas and brake pedals
    SteeringWheel = 2,  ///< a steering wheel turned by a finger, gas and brake pedals
};

/// A rectangle in shares of the screen (0..1 from the bottom-left corner).
struct ScreenRect {
    glm::vec2 min{0.0f}, max{0.0f};
    bool Contains(glm::vec2 share) const {
        return share.x >= min.x && share.x <= max.x && share.y >= min.y && share.y <= max.y;
    }
};

/// Where the on-screen controls sit; the desktop front end draws them there. They keep to
/// the bottom corners, under the thumbs, and leave the road in the middle clear.
struct OnScreenLayout {
    ScreenRect steerLeft{{0.02f, 0.04f}, {0.105f, 0.24f}};
    ScreenRect steerRight{{0.12f, 0.04f}, {0.205f, 0.24f}};
    ScreenRect brakePedal{{0.80f, 0.04f}, {0.88f, 0.24f}};
    ScreenRect gasPedal{{0.895f, 0.04f}, {0.98f, 0.30f}};
    ScreenRect handbrake{{0.80f, 0.27f}, {0.88f, 0.35f}};
    /// Steering wheel centre (screen shares) and radius (share of the screen height).
    glm::vec2 wheelCenter{0.13f, 0.2f};
    float wheelRadius = 0.16f;
    /// The wheel turns this far each way for full steering, degrees.
    float wheelMaxAngle = 180.0f;
    /// A released wheel turns back to centre at this rate, degrees per second.
    float wheelReturnSpeed = 540.0f;
};

/// What the on-screen controls are doing this frame.
struct OnScreenState {
    bool left = false, right = false, gas = false, brake = false, handbrake = false;
    /// Steering wheel angle, degrees, positive clockwise (to the right).
    float wheelAngle = 0.0f;
    bool wheelHeld = false;
    /// −1..1 steering from the scheme's steering control.
    float Steer(ControlScheme scheme, const OnScreenLayout& layout) const;
};

/// Turns the frame's unclaimed touches into the on-screen controls' state for a scheme.
class OnScreenControls {
  public:
    OnScreenLayout layout;

    /// Reads this frame's touches (pixels) on a screen of `screen` pixels.
    void Update(const std::vector<Touch>& touches, glm::vec2 screen, ControlScheme scheme,
                float seconds);
    const OnScreenState& state() const { return state_; }
    /// Switching scheme lets go of everything held.
    void Reset() {
        state_ = {};
        wheelFinger_ = -1;
    }

  private:
    OnScreenState state_;
    int wheelFinger_ = -1;
    float grabAngle_ = 0.0f;  // wheel angle when grabbed
    float grabTouch_ = 0.0f;  // finger's angle about the centre when grabbed, degrees
};

}  // namespace sw
