#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <set>
#include <vector>

#include "platform/core/frame_hook_handle.hpp"
#include "platform/input/pointer_listener.hpp"
#include "platform/input/touch.hpp"

namespace sw {

class Engine;

/// The keys the game and the driving controls read.
enum class Key {
    Back,  ///< the phone's back key; Escape on a keyboard
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    LeftShift,
    Enter,  ///< Enter on a keyboard, the bottom face button (A) on a gamepad
    Pause,  ///< P on a keyboard, Start on a gamepad
    Other,  ///< any other key or gamepad button: nothing of its own, but it counts as a press
};

/// What the player last used; help texts and the on-screen controls follow it.
enum class InputDevice { Keyboard, Gamepad, Touch };

/// A gamepad's state as the front end last read it.
struct GamepadState {
    bool connected = false;
    glm::vec2 leftStick{0.0f};  ///< −1..1, +x right, +y up
    float leftTrigger = 0.0f;   ///< 0..1
    float rightTrigger = 0.0f;  ///< 0..1
    bool south = false;         ///< the bottom face button
};

/// The engine's input: keys, touches and the gamepad, sampled once per frame at the
/// input phase. Front ends and scripts report raw events at any time; they show in the
/// next frame's sample. A press and release within one frame still shows for one frame.
class Input {
  public:
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The engine's input, made on first use.
    static Input& For(Engine& engine);

    // Raw events (front ends, scripts).
    /// `device` sends the key (a gamepad's d-pad sends the arrows).
    void PressKey(Key key, InputDevice device = InputDevice::Keyboard);
    void ReleaseKey(Key key, InputDevice device = InputDevice::Keyboard);
    /// Down for one frame, then up.
    void TapKey(Key key, InputDevice device = InputDevice::Keyboard);
    /// The player moved a stick or trigger of `device` past its rest (no key of its own).
    void Used(InputDevice device);
    /// Finger `id` goes down at a screen point (pixels, origin bottom-left).
    void TouchDown(int id, glm::vec2 position);
    void TouchMove(int id, glm::vec2 position);
    void TouchUp(int id);
    /// Lifts every finger as cancelled (the window lost focus).
    void CancelTouches();
    void SetGamepad(const GamepadState& state) { gamepad_ = state; }

    // This frame's state (game code).
    /// Held this frame.
    bool GetKey(Key key) const { return held_.count(key) > 0; }
    /// Went down this frame.
    bool GetKeyDown(Key key) const { return down_.count(key) > 0; }
    /// Went up this frame.
    bool GetKeyUp(Key key) const { return up_.count(key) > 0; }
    /// Some key went down this frame.
    bool anyKeyDown() const { return !down_.empty(); }
    /// Takes this frame's press of `key` for one reader: later readers in the frame no
    /// longer see it go down (a back press that closed a page must not also open one).
    void Consume(Key key) { down_.erase(key); }
    /// The back key went down this frame.
    bool backPressed() const { return GetKeyDown(Key::Back); }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const GamepadState& gamepad() const { return gamepad_; }
    /// The device of the latest press or touch, as of this frame's sample; the keyboard
    /// until anything is used.
    InputDevice lastDevice() const { return lastDevice_; }

    /// Adds a listener for touches as pointer events (not owned; remove before it dies).
    void AddPointerListener(PointerListener* listener);
    void RemovePointerListener(PointerListener* listener);

    /// Applies the events since the last frame; the engine's input phase calls it.
    void Sample();

  private:
    enum class EventKind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel, Used };
    struct Event {
        EventKind kind;
        Key key = Key::Back;
        int id = 0;
        glm::vec2 position{0.0f};
        InputDevice device = InputDevice::Touch;
    };
    struct Claim {
        int fingerId;
        PointerListener* listener;
    };

    Touch* FindTouch(int id);
    void Dispatch();

    Engine& engine_;
    FrameHookHandle hook_;
    std::vector<Event> pending_;
    std::set<Key> held_, down_, up_;
    std::vector<Touch> touches_;
    GamepadState gamepad_;
    InputDevice lastDevice_ = InputDevice::Keyboard;
    std::vector<PointerListener*> listeners_;
    std::vector<Claim> claims_;
};

}  // namespace sw
