#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

#include "frontend/desktop/ui_pointer_bridge.hpp"
#include "platform/core/frame_hook_handle.hpp"
#include "platform/input/input.hpp"

union SDL_Event;

namespace sw {

class Engine;

/// The driving controls as the keyboard and gamepads hold them this frame.
struct DrivingKeys {
    float throttle = 0.0f;  ///< 0..1
    float brake = 0.0f;     ///< 0..1
    float steer = 0.0f;     ///< −1 left .. 1 right
};

/// What the front end itself does with a key, rather than the game.
enum class FrontEndAction { None, Quit, Screenshot, ToggleFrameOverlay, ToggleFullscreen };

/// Turns SDL events into the game's input: the left mouse button as touch 0 (which the UI
/// hears through its pointer bridge, and on-screen controls and game code see), typing
/// into the focused text input, the back key (Escape, B), the pause key (P, Start), Enter
/// (and A) for the focused button, and driving from the keyboard (arrows/WASD, space
/// brakes) and game controllers (left stick or d-pad steers, right trigger throttles, left
/// trigger brakes), with controllers plugged in and out while running. Events
/// are queued as they arrive and handed to the game at the input point of the next frame.
class DesktopInput {
  public:
    explicit DesktopInput(Engine& engine);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Takes one SDL event; `windowSize` and `drawableSize` convert mouse points to pixels.
    /// Returns what the front end should do itself.
    FrontEndAction Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    /// Makes the key `scancode` (an SDL scancode) work as `key` too (the player's bindings).
    void Bind(int scancode, Key key) { bindings_[scancode] = key; }
    /// Delivers the queued events to the game (run at the frame's input point).
    void Deliver();
    /// Driving controls from every device, combined.
    DrivingKeys driving() const;
    /// Back-key presses delivered so far.
    int backPresses() const { return backPresses_; }
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

  private:
    struct Pending {
        enum class Kind { Text, Backspace, Submit, Back } kind;
        std::string text;
        InputDevice device = InputDevice::Keyboard;
    };
    /// A window point (top-left origin) in screen pixels (bottom-left origin).
    glm::vec2 ToScreen(int x, int y) const;
    void OpenController(int joystickIndex);
    /// Hands the combined gamepad state to the game's input.
    void ReportGamepad();

    Engine& engine_;
    UiPointerBridge uiPointer_;
    glm::vec2 drawable_{1280, 720};
    glm::vec2 toPixels_{1.0f};
    std::vector<Pending> pending_;
    std::map<int, void*> controllers_;  // joystick instance id -> SDL_GameController
    std::map<int, bool> keys_;          // SDL scancode -> held
    std::map<int, Key> bindings_;       // the player's extra keys: SDL scancode -> game key
    float padSteer_ = 0.0f, padThrottle_ = 0.0f, padBrake_ = 0.0f;
    bool padSouth_ = false;
    bool mouseDown_ = false;
    int backPresses_ = 0;
    FrameHookHandle hook_;
};

}  // namespace sw
