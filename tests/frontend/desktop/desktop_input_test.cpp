#include <gtest/gtest.h>

#include <SDL.h>

#include "frontend/desktop/desktop_input.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace sw {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

struct InputRig {
    Engine engine;
    Input& input = Input::For(engine);
    DesktopInput desktop{engine};
    FrontEndAction Send(const SDL_Event& e) { return desktop.Handle(e, {1280, 720}, {1280, 720}); }
    // Presses and releases, then runs the frame that shows the press.
    void Tap(const SDL_Event& down, const SDL_Event& up) {
        engine.Frame(1.0 / 60.0);
        Send(down);
        Send(up);
        engine.Frame(1.0 / 60.0);
    }
};

// What each key and pad button means to the game: the pad's d-pad is the arrows, A is
// Enter, Start and P are pause, B and Escape are back, other buttons and letters count as
// a press; the front end's own keys and Alt+Enter do not reach the game.
TEST(DesktopInput, KeysAndPadButtonsReachTheGameAsItsKeys) {
    struct Case {
        const char* what;
        SDL_Event down, up;
        Key expected;
        InputDevice device;
    };
    const Case cases[] = {
        {"P", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_P), KeyEvent(SDL_KEYUP, SDL_SCANCODE_P),
         Key::Pause, InputDevice::Keyboard},
        {"Escape", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
         KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE), Key::Back, InputDevice::Keyboard},
        {"Q", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q), KeyEvent(SDL_KEYUP, SDL_SCANCODE_Q),
         Key::Other, InputDevice::Keyboard},
        {"A button", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), Key::Enter,
         InputDevice::Gamepad},
        {"d-pad up", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
         PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), Key::Up,
         InputDevice::Gamepad},
        {"Start", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), Key::Pause,
         InputDevice::Gamepad},
        {"B", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
         PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), Key::Back,
         InputDevice::Gamepad},
        {"Y", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
         PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), Key::Other,
         InputDevice::Gamepad},
    };
    for (const Case& c : cases) {
        InputRig r;
        r.Tap(c.down, c.up);
        // The back key goes through the front end's queue: one frame later.
        if (c.expected == Key::Back) r.engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(r.input.GetKeyDown(c.expected)) << c.what;
        EXPECT_EQ(r.input.lastDevice(), c.device) << c.what;
    }

    InputRig r;
    EXPECT_EQ(r.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)),
              FrontEndAction::ToggleFullscreen);
    EXPECT_EQ(r.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12)), FrontEndAction::Screenshot);
    r.engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(r.input.anyKeyDown()) << "Alt+Enter and F12 are the window's, not the game's";

    r.desktop.Bind(SDL_SCANCODE_I, Key::W);  // the player's own gas key
    r.Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_I));
    r.engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(r.input.GetKey(Key::W));
    EXPECT_FALSE(r.input.GetKeyDown(Key::Other)) << "a bound key is not an unknown one";
    r.Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_I));
    r.engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(r.input.GetKey(Key::W));
}

}  // namespace
}  // namespace sw
