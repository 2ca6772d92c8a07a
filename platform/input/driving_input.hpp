#pragma once

#include <optional>

#include "platform/core/frame_hook_handle.hpp"
#include "platform/input/on_screen_controls.hpp"
#include "platform/vehicle/vehicle_controls.hpp"

namespace sw {

class Engine;
class Input;

/// When the on-screen driving controls are up.
enum class OnScreenMode {
    Auto,    ///< while the player's last input was a touch (or the mouse, a desktop's finger)
    Always,  ///< whatever the player uses
    Never,
};

/// The player's driving controls, put together each frame from the keyboard (arrows or
/// WASD, Space brakes, Shift is the handbrake), the gamepad (left stick steers, right
/// trigger drives, left trigger brakes and reverses, the bottom button is the handbrake)
/// and the on-screen controls of the selected scheme while they are shown. While a modal
/// page is up (see UiFocus) the player's input does not reach the vehicle. Scripts can
/// hold a value instead for a while; that goes through, as the autopilot's does.
class DrivingInput {
  public:
    explicit DrivingInput(Engine& engine);
    ~DrivingInput();
    DrivingInput(const DrivingInput&) = delete;
    DrivingInput& operator=(const DrivingInput&) = delete;

    /// The engine's driving input, made on first use (with the engine's Input).
    static DrivingInput& For(Engine& engine);

    /// This frame's controls.
    const VehicleControls& controls() const { return controls_; }

    ControlScheme scheme() const { return scheme_; }
    /// Switches the on-screen controls (schemes 0 and 2).
    void SetScheme(ControlScheme scheme);
    /// The same from a number; false (and no change) for anything but 0 or 2.
    bool SetScheme(int scheme);

    /// Steering from keys and sticks is multiplied by this (a setting; 1 is the game's).
    float steeringSensitivity = 1.0f;
    /// Stick travel ignored about its centre, 0..1 of full travel (a setting).
    float stickDeadZone = 0.15f;
    /// When the on-screen controls show; a setting.
    OnScreenMode onScreenMode = OnScreenMode::Auto;
    /// The game's HUD has its controls up (it hides them on its finish and fail pages).
    bool onScreenAllowed = true;
    /// The on-screen controls are up this frame: the mode and the HUD allow them and no
    /// modal page covers the track. The same on every run of the same input.
    bool onScreenShown() const { return onScreenShown_; }
    /// A modal page held the player's input back this frame.
    bool blocked() const { return blocked_; }

    OnScreenControls& onScreen() { return onScreen_; }
    const OnScreenControls& onScreen() const { return onScreen_; }

    /// Holds `controls` instead of the player's until cleared (automation).
    void HoldScripted(const VehicleControls& controls) { scripted_ = controls; }
    void ClearScripted() { scripted_.reset(); }
    bool scripted() const { return scripted_.has_value(); }

    /// Reads the frame's input; the engine's input phase calls it after Input's sample.
    void Sample(double seconds);

  private:
    Engine& engine_;
    Input& input_;
    FrameHookHandle hook_;
    ControlScheme scheme_ = ControlScheme::Buttons;
    OnScreenControls onScreen_;
    std::optional<VehicleControls> scripted_;
    VehicleControls controls_;
    bool onScreenShown_ = false;
    bool blocked_ = false;
};

}  // namespace sw
