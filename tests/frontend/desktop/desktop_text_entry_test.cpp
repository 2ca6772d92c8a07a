/*
 * Sends SDL key and text events through DesktopInput while a text field has the focus, and checks
 * that they reach the field and not the game or the page's buttons. Key events and typed text
 * arrive separately, as SDL delivers them. Deliver and then an engine frame pass the input on, so
 * results are read after those. Both tests finish by showing that the same key gets its usual
 * meaning back once the field is done.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/desktop/desktop_input.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_input.hpp"

namespace sw {
namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the event's fixed array holds, so longer text is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

// A page whose focused button is PLAY, and a name field the player is typing into.
TEST(DesktopTextEntry, TypingANameNeitherDrivesNorPressesTheFocusedButton) {
    Engine engine;
    GameObject* page = engine.CreateObject("Page");
    page->AddComponent<RectTransform>();
    page->AddComponent<Canvas>();
    GameObject* play = engine.CreateObject("Play", &page->transform());
    play->AddComponent<RectTransform>();
    play->AddComponent<Image>();
    int presses = 0;
    play->AddComponent<Button>()->AddListener([&] { ++presses; });
    page->AddComponent<FocusScope>()->defaultButton = Ref<Button>(play->GetComponent<Button>());
    GameObject* field = engine.CreateObject("Name", &page->transform());
    field->AddComponent<RectTransform>();
    auto* input = field->AddComponent<TextInput>();
    std::string submitted;
    input->AddEndEditListener([&](const std::string& text) { submitted = text; });
    engine.Frame(1.0 / 60.0);
    input->Focus();

    DesktopInput desktop(engine);
    const glm::ivec2 size(1280, 720);
    // W and P would otherwise drive and pause. These are key events without text, so they add
    // nothing to the name; the letters come from the text event below.
    for (SDL_Scancode code : {SDL_SCANCODE_W, SDL_SCANCODE_P}) {
        EXPECT_EQ(desktop.Handle(Key(SDL_KEYDOWN, code), size, size), FrontEndAction::None);
        desktop.Handle(Key(SDL_KEYUP, code), size, size);
    }
    desktop.Handle(Typed("wp"), size, size);
    // The key stays down across a frame, so the Enter that submits the name has the chance to
    // press PLAY too; the count must still be 0 after the release.
    desktop.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), size, size);
    desktop.Deliver();
    engine.Frame(1.0 / 60.0);
    desktop.Handle(Key(SDL_KEYUP, SDL_SCANCODE_RETURN), size, size);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(submitted, "wp");
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(desktop.driving().throttle, 0.0f);

    // Once the name is done, Enter presses the focused button again.
    desktop.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), size, size);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(presses, 1);
    // The listeners hold references to presses and submitted, which go out of scope before the
    // engine does, so the objects are destroyed while both still exist.
    engine.DestroyAll();
}

// Escape on a name being typed gives the edit up: the old name stays, nothing is stored,
// and the key goes no further (it would go back a page).
TEST(DesktopTextEntry, EscapeOnAFocusedFieldCancelsTheEditInsteadOfSubmittingIt) {
    Engine engine;
    GameObject* page = engine.CreateObject("Page");
    page->AddComponent<RectTransform>();
    page->AddComponent<Canvas>();
    GameObject* field = engine.CreateObject("Name", &page->transform());
    field->AddComponent<RectTransform>();
    auto* input = field->AddComponent<TextInput>();
    input->text("ACE");
    int submits = 0;
    input->AddEndEditListener([&](const std::string&) { ++submits; });
    engine.Frame(1.0 / 60.0);
    input->Focus();

    DesktopInput desktop(engine);
    const glm::ivec2 size(1280, 720);
    // Taps Escape and reports whether the back key showed up in any of the next three frames. A
    // single check could miss it, since GetKeyDown is true only around the press and the key may
    // arrive a frame late.
    auto escape = [&] {
        desktop.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), size, size);
        desktop.Handle(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), size, size);
        bool back = false;
        for (int frame = 0; frame < 3; ++frame) {
            desktop.Deliver();
            engine.Frame(1.0 / 60.0);
            back = back || Input::For(engine).GetKeyDown(sw::Key::Back);
        }
        return back;
    };
    desktop.Handle(Typed("XYZ"), size, size);
    desktop.Deliver();
    // Proves the edit took effect, so finding ACE again later means it was undone and not that the
    // typing was lost.
    ASSERT_EQ(input->text(), "ACEXYZ");
    EXPECT_FALSE(escape());
    EXPECT_FALSE(input->focused());
    EXPECT_EQ(input->text(), "ACE");
    EXPECT_EQ(submits, 0);

    // With no field focused, Escape is the back key again.
    EXPECT_TRUE(escape());
    engine.DestroyAll();
}

}  // namespace
}  // namespace sw
