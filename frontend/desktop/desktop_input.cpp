/*
 * Turns SDL events into game input in two stages. Handle passes touches, key presses and the pad
 * state to Input at once, but queues typed text, backspace, submit and back in pending_. Deliver,
 * hooked to the frame's Input phase, then plays that queue into the focused text field or, for
 * back, into the game. Held keys and stick values are also kept here, and driving() merges them
 * whenever it is asked. The window-to-pixel scale is refreshed by each Handle call before the
 * event is looked at, and ToScreen depends on that.
 */
#include "frontend/desktop/desktop_input.hpp"

#include <optional>

#include "platform/input/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/text_input.hpp"

namespace sw {
namespace {

// The raw stick: the driving input applies the player's dead zone once.
float Axis(Sint16 raw) {
    // SDL's range is lopsided: full left is -32768, which divides to just under -1, so the clamp
    // trims it.
    return std::clamp(raw / 32767.0f, -1.0f, 1.0f);
}

// Returns the first field that is both focused and active, or null. Nothing is cached: Handle asks
// in order to tell typing from playing, and Deliver asks again for each queued event because an
// earlier one may have moved the focus.
TextInput* FocusedInput(Engine& engine) {
    for (TextInput* input : engine.LiveComponents<TextInput>()) {
        if (input->focused() && input->isActiveAndEnabled()) return input;
    }
    return nullptr;
}

// Drops the last UTF-8 character.
std::string WithoutLastCharacter(std::string text) {
    // Bytes of the form 10xxxxxx continue a character, so popping goes on until a lead byte has
    // gone. For "é" (C3 A9), A9 is popped and the loop continues, then C3 is popped and it stops.
    // Empty text stays empty.
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
    return text;
}

}  // namespace

// The mouse is the one finger a desktop has.
constexpr int kMouseFinger = 0;

DesktopInput::DesktopInput(Engine& engine) : engine_(engine), uiPointer_(engine) {
    // A failure here is only logged, so keyboard and mouse still work without controller support.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("desktop: game controllers unavailable: ") + SDL_GetError());
    }
    // The hook holds a bare pointer to this object, so the object must stay at one address while
    // hooked; the deleted copy operations help keep that so.
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this](double) { Deliver(); });
}

// The map owns the opened handles as void*, so they must be closed by hand, while SDL's controller
// subsystem is still running.
DesktopInput::~DesktopInput() {
    for (auto& [id, pad] : controllers_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

namespace {

// The keys the game reads, from the keyboard's physical layout.
std::optional<Key> GameKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_P:
            return Key::Pause;
        default:
            // With no value, Handle may still report the key as Key::Other.
            return std::nullopt;
    }
}

// A pad's buttons that act as keys: the d-pad as the arrows (focus moves, and steering),
// A as Enter, which presses the focused button.
std::optional<Key> PadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Pause;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Sends a full snapshot rather than a change, so callers update the pad fields first. Those fields
// are shared by all controllers: the latest event wins, whichever pad sent it.
void DesktopInput::ReportGamepad() {
    GamepadState pad;
    pad.connected = !controllers_.empty();
    pad.leftStick = {padSteer_, 0.0f};
    pad.leftTrigger = padBrake_;
    pad.rightTrigger = padThrottle_;
    pad.south = padSouth_;
    Input::For(engine_).SetGamepad(pad);
}

// Scales first, then flips y. With a 1280x720 window on a 2560x1440 drawable the scale is 2, so
// (100, 50) becomes (200, 100) and then (200, 1340).
glm::vec2 DesktopInput::ToScreen(int x, int y) const {
    const glm::vec2 pixel = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * toPixels_;
    return {pixel.x, drawable_.y - pixel.y};
}

// Takes a device index, which can change as devices come and go, so the map is keyed by the
// instance id instead.
void DesktopInput::OpenController(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(joystickIndex);
    if (!pad) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a controller that is already open only raises SDL's reference count, so the extra
    // reference is given back and the first entry stays.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    Log::Info(std::string("desktop: controller connected: ") + SDL_GameControllerName(pad));
}

FrontEndAction DesktopInput::Handle(const SDL_Event& e, glm::ivec2 windowSize,
                                    glm::ivec2 drawableSize) {
    drawable_ = glm::vec2(drawableSize);
    // The lower bound of 1 avoids dividing by zero when the window reports no size.
    toPixels_ = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    Input& input = Input::For(engine_);
    switch (e.type) {
        case SDL_QUIT:
            return FrontEndAction::Quit;
        case SDL_MOUSEBUTTONDOWN:
            // A second press while one is held is ignored, so touch 0 is not started twice.
            if (e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            input.TouchDown(kMouseFinger, ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) break;
            input.TouchMove(kMouseFinger, ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            // A touch lifts where it last was: bring it to the release point first.
            input.TouchMove(kMouseFinger, ToScreen(e.button.x, e.button.y));
            input.TouchUp(kMouseFinger);
            break;
        case SDL_WINDOWEVENT:
            // A press that the window never sees released must not hold a pedal down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                // With the flag cleared, a button release that arrives later is ignored and cannot
                // end the cancelled touch again.
                mouseDown_ = false;
                input.CancelTouches();
            }
            break;
        case SDL_TEXTINPUT:
            pending_.push_back({Pending::Kind::Text, e.text.text});
            break;
        case SDL_KEYDOWN: {
            const SDL_Scancode code = e.key.keysym.scancode;
            // A name being typed takes the keys: its letters do not drive or pause, and
            // its Enter ends the typing rather than pressing the focused button.
            const bool typing = FocusedInput(engine_) != nullptr;
            // This comes before the repeat filter, so a key still down when typing ends counts as
            // held from its next repeat.
            if (!typing) keys_[code] = true;
            // Backspace alone may repeat, so holding it keeps deleting.
            if (e.key.repeat && code != SDL_SCANCODE_BACKSPACE) break;
            const bool altEnter = code == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
            // A binding adds to the key's built-in meaning rather than replacing it: a key found
            // in both places presses both game keys.
            const auto bound = typing ? bindings_.end() : bindings_.find(code);
            if (bound != bindings_.end()) input.PressKey(bound->second);
            const auto key = GameKey(code);
            if (key && !altEnter && !typing) input.PressKey(*key);
            // Any other key still counts as a press (it closes a hint), except the front
            // end's own function keys, the modifiers and what is being typed.
            const bool frontEnd = (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) ||
                                  (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI);
            // Escape passes this test too when nothing is being typed: it taps Key::Other now and
            // queues Back below.
            if (!key && bound == bindings_.end() && !frontEnd && !typing) input.TapKey(Key::Other);
            switch (code) {
                case SDL_SCANCODE_F12:
                    return FrontEndAction::Screenshot;
                case SDL_SCANCODE_F3:
                    return FrontEndAction::ToggleFrameOverlay;
                case SDL_SCANCODE_F11:
                    return FrontEndAction::ToggleFullscreen;
                case SDL_SCANCODE_RETURN:
                    // Alt+Enter is the other way desktop games switch fullscreen.
                    if (e.key.keysym.mod & KMOD_ALT) return FrontEndAction::ToggleFullscreen;
                    // Queued whether or not a field has focus; Deliver drops it if none has by
                    // then.
                    pending_.push_back({Pending::Kind::Submit, {}});
                    break;
                case SDL_SCANCODE_BACKSPACE:
                    pending_.push_back({Pending::Kind::Backspace, {}});
                    break;
                case SDL_SCANCODE_KP_ENTER:
                    pending_.push_back({Pending::Kind::Submit, {}});
                    break;
                case SDL_SCANCODE_ESCAPE:
                    pending_.push_back({Pending::Kind::Back, {}, InputDevice::Keyboard});
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_KEYUP:
            // Releases are not filtered by typing. A key pressed before a field took the focus
            // must still be let go, or it would stay held.
            keys_[e.key.keysym.scancode] = false;
            if (auto bound = bindings_.find(e.key.keysym.scancode); bound != bindings_.end())
                input.ReleaseKey(bound->second);
            if (auto key = GameKey(e.key.keysym.scancode)) input.ReleaseKey(*key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here the event carries an instance id, unlike the added event, which carries a
            // device index.
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
                // Without this reset, a trigger held while unplugging would keep its last value.
                // The report follows the erase so that the connected flag reflects the pads that
                // remain.
                padSteer_ = padThrottle_ = padBrake_ = 0.0f;
                padSouth_ = false;
                ReportGamepad();
                Log::Info("desktop: controller disconnected");
            }
            break;
        }
        // Triggers run from 0 to 32767, so a half pull of 16384 gives about 0.5. The threshold of
        // 16000 below is roughly half travel and applies to every axis, even those that set no
        // field.
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padSteer_ = Axis(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                padThrottle_ = std::max(0.0f, e.caxis.value / 32767.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                padBrake_ = std::max(0.0f, e.caxis.value / 32767.0f);
            // A resting stick twitches; only a real push says the player holds the pad.
            if (std::abs(e.caxis.value) > 16000) input.Used(InputDevice::Gamepad);
            ReportGamepad();
            break;
        case SDL_CONTROLLERBUTTONUP:
            // A has two roles, the south button of the snapshot and the Enter key, so both its
            // press and its release update both.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                padSouth_ = false;
                ReportGamepad();
            }
            if (auto key = PadKey(e.cbutton.button)) input.ReleaseKey(*key, InputDevice::Gamepad);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                padSouth_ = true;
                ReportGamepad();
            }
            input.Used(InputDevice::Gamepad);
            // Mapped buttons stay pressed until their release event, while the others are a single
            // tap. B is left out of the tap because it is queued as Back.
            if (auto key = PadKey(e.cbutton.button)) {
                input.PressKey(*key, InputDevice::Gamepad);
            } else if (e.cbutton.button != SDL_CONTROLLER_BUTTON_B) {
                input.TapKey(Key::Other, InputDevice::Gamepad);
            }
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                pending_.push_back({Pending::Kind::Back, {}, InputDevice::Gamepad});
            break;
        default:
            break;
    }
    return FrontEndAction::None;
}

void DesktopInput::Deliver() {
    if (pending_.empty()) return;
    std::vector<Pending> events;
    // Swapping first means anything queued during delivery waits for the next frame and cannot
    // disturb this loop. Order matters: "ab", Backspace and Enter within one frame submit "a".
    events.swap(pending_);
    for (const Pending& p : events) {
        switch (p.kind) {
            case Pending::Kind::Text:
                if (TextInput* input = FocusedInput(engine_)) input->Type(p.text);
                break;
            case Pending::Kind::Backspace:
                if (TextInput* input = FocusedInput(engine_))
                    input->text(WithoutLastCharacter(input->text()));
                break;
            case Pending::Kind::Submit:
                if (TextInput* input = FocusedInput(engine_)) input->Submit();
                break;
            case Pending::Kind::Back:
                // A focused field takes Escape as "never mind": the edit is given up and
                // the key goes no further. Otherwise it is the back key.
                if (TextInput* input = FocusedInput(engine_)) {
                    input->Cancel();
                } else {
                    Input::For(engine_).TapKey(Key::Back, p.device);
                    // Counts only presses that reached the game, not those that cancelled an edit.
                    ++backPresses_;
                }
                break;
        }
    }
}

// Reads keys_ and the pad fields only. The d-pad and the player's bindings go to Input as key
// presses and do not show up here.
DrivingKeys DesktopInput::driving() const {
    auto held = [this](SDL_Scancode a, SDL_Scancode b) {
        auto ia = keys_.find(a), ib = keys_.find(b);
        return (ia != keys_.end() && ia->second) || (ib != keys_.end() && ib->second);
    };
    DrivingKeys d;
    // The larger value wins, so a half-pulled trigger cannot weaken a held key, which counts as 1.
    d.throttle = std::max(held(SDL_SCANCODE_UP, SDL_SCANCODE_W) ? 1.0f : 0.0f, padThrottle_);
    const float reverse = held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) ? 1.0f : 0.0f;
    d.brake =
        std::max({reverse, held(SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE) ? 1.0f : 0.0f, padBrake_});
    float steer = 0.0f;
    if (held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)) steer -= 1.0f;
    if (held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) steer += 1.0f;
    // Steering adds up instead: left and right together cancel to 0, left with the stick at 0.5
    // gives -0.5, and right with 0.5 is cut from 1.5 to 1.
    d.steer = std::clamp(steer + padSteer_, -1.0f, 1.0f);
    return d;
}

}  // namespace sw
