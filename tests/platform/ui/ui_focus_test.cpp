/*
 * Drives keyboard focus between buttons on pages, where a page is a full-screen panel with a
 * FocusScope. The fixture builds canvases, pages and buttons, feeds keys and touches through
 * Input, runs frames, and reads the outcome from UiFocus and from a shared list of clicked names.
 * The tests cover moves by direction, which of several open pages holds the focus, which key
 * presses a page uses up, and panels that any input closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The engine must stay the first member: the two references below are looked up from it while the
// fixture is being constructed.
struct FocusFixture : ::testing::Test {
    Engine engine;
    UiFocus& focus = UiFocus::For(engine);
    Input& input = Input::For(engine);
    // Names of the clicked buttons in the order of the clicks, so a test can check order as well
    // as count.
    std::vector<std::string> clicks;

    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* c = engine.CreateObject(name);
        c->AddComponent<Canvas>()->sortingOrder = order;
        c->AddComponent<RectTransform>();
        return c;
    }
    // A page: a full-screen panel with a focus scope.
    FocusScope* Page(const std::string& name, GameObject* parent) {
        GameObject* o = engine.CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero sizeDelta make the page exactly as large as its
        // parent.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        return o->AddComponent<FocusScope>();
    }
    Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 at) {
        GameObject* o = engine.CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->sizeDelta = {200, 80};
        rect->anchoredPosition(at);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // The name is captured by value, because the parameter is a reference that may be gone by
        // the time the button is clicked. The listener only records, so a click closes no page
        // unless a test adds a listener that does.
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string Focused() {
        Button* b = focus.focused();
        return b ? b->gameObject().name() : "none";
    }
    // Lets the last tap's release through first, then presses `key` for one frame.
    void Tap(Key key) {
        engine.Frame(kFrame);
        input.TapKey(key);
        engine.Frame(kFrame);
    }
};

// A page laid out as a player sees it (canvas units from the centre):
//
//        Top
//   A          B
//   C          D
//        Wide (below, between the columns)
TEST_F(FocusFixture, ArrowsMoveToTheNearestButtonInLineAndWrapAtTheEdges) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    FocusScope* page = Page("Page", canvas);
    MakeButton("A", &page->gameObject(), {-300, 100});
    MakeButton("B", &page->gameObject(), {300, 100});
    MakeButton("C", &page->gameObject(), {-300, -100});
    MakeButton("D", &page->gameObject(), {300, -100});
    MakeButton("Top", &page->gameObject(), {0, 300});
    MakeButton("Wide", &page->gameObject(), {0, -300});
    engine.Frame(kFrame);
    EXPECT_EQ(Focused(), "Top") << "reading order starts at the top row";

    struct Case {
        const char* from;
        FocusMove move;
        const char* to;
    };
    // Being in line counts for more than being near. From A at (-300, 100), Top is about 361 units
    // away and to the right, yet Right goes to B, 600 units along the same row. Up from A still
    // reaches Top, 300 units to the side, as no other button lies higher.
    const Case cases[] = {
        {"A", FocusMove::Right, "B"},   {"B", FocusMove::Left, "A"},
        {"A", FocusMove::Down, "C"},    {"C", FocusMove::Up, "A"},
        {"B", FocusMove::Right, "A"},  // past the edge: round to the same row's far end
        {"C", FocusMove::Left, "D"},    {"A", FocusMove::Up, "Top"},
        {"C", FocusMove::Down, "Wide"}, {"Wide", FocusMove::Down, "Top"},
        {"Top", FocusMove::Up, "Wide"},
    };
    for (const Case& c : cases) {
        // Each case sets its own starting button, so the order of the table doesn't matter; a
        // failure here ends the test, since a move from the wrong button would prove nothing.
        ASSERT_TRUE(focus.Focus(engine.Find(c.from)->GetComponent<Button>())) << c.from;
        EXPECT_TRUE(focus.Move(c.move));
        EXPECT_EQ(Focused(), c.to) << "from " << c.from;
    }
}

TEST_F(FocusFixture, TheTopmostPageTakesTheFocusAndGivesItBackWhenItCloses) {
    GameObject* hud = MakeCanvas("Hud", 0);
    FocusScope* lower = Page("Lower", hud);
    MakeButton("L1", &lower->gameObject(), {-200, 0});
    Button* l2 = MakeButton("L2", &lower->gameObject(), {200, 0});
    // L2 is made the default because reading order alone would pick L1, to its left on the same
    // row; the later check can then tell the two rules apart.
    lower->defaultButton.Reset(l2);
    FocusScope* upper = Page("Upper", hud);  // a later sibling draws over the lower page
    MakeButton("U1", &upper->gameObject(), {0, 0});
    GameObject* popups = MakeCanvas("Popups", 5);
    FocusScope* popup = Page("Popup", popups);
    Button* disabled = MakeButton("P0", &popup->gameObject(), {0, 100});
    disabled->interactable = false;
    MakeButton("P1", &popup->gameObject(), {0, -100});
    popup->gameObject().SetActive(false);
    engine.Frame(kFrame);

    EXPECT_EQ(Focused(), "U1");
    // No frame runs between this and the next check, so the focus has to follow a page opening or
    // closing as soon as it is asked for.
    popup->gameObject().SetActive(true);  // a higher canvas wins over drawing order
    EXPECT_EQ(Focused(), "P1") << "a button that cannot be pressed is skipped";
    // P0 lies above but is not interactable, which leaves P1 alone on the page; a move that finds
    // no other button returns false instead of wrapping onto itself.
    EXPECT_FALSE(focus.Move(FocusMove::Up)) << "nothing pressable above";
    EXPECT_FALSE(focus.Focus(engine.Find("U1")->GetComponent<Button>()))
        << "a page underneath cannot be focused";
    popup->gameObject().SetActive(false);
    upper->gameObject().SetActive(false);
    EXPECT_EQ(Focused(), "L2") << "the page's default button";
    focus.Move(FocusMove::Left);
    ASSERT_EQ(Focused(), "L1");
    // The focus was moved to L1 by hand, so this shows that losing the focused button leads back
    // to the page's default.
    engine.Find("L1")->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(Focused(), "L2") << "the focus leaves a button that can no longer be pressed";
    lower->gameObject().SetActive(false);
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(focus.modalOpen());
}

TEST_F(FocusFixture, KeysPressButtonsAndAreSpentOnlyWhenAPageTakesThem) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    FocusScope* page = Page("Pause", canvas);
    MakeButton("Home", &page->gameObject(), {-200, 0});
    Button* resume = MakeButton("Resume", &page->gameObject(), {200, 0});
    page->backButton.Reset(resume);
    engine.Frame(kFrame);
    EXPECT_TRUE(focus.modalOpen());

    Tap(Key::Right);
    EXPECT_FALSE(input.GetKeyDown(Key::Right)) << "the move is not also a steer";
    EXPECT_EQ(Focused(), "Resume");
    Tap(Key::Left);
    Tap(Key::Enter);
    Tap(Key::Back);
    // The focus starts on Home, goes right to Resume and back left, so Enter clicks Home. Back
    // then clicks Resume although Home has the focus: the back button works wherever the focus is.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Home", "Resume"}));
    EXPECT_FALSE(input.GetKeyDown(Key::Back)) << "a back press that closed the page is spent";

    // An empty reference means the page has no use for Back, so the press stays visible to
    // GetKeyDown and adds no click.
    page->backButton.Reset();
    Tap(Key::Back);
    EXPECT_TRUE(input.GetKeyDown(Key::Back)) << "with no back button the game hears the key";
    EXPECT_EQ(clicks.size(), 2u);

    page->gameObject().SetActive(false);
    Tap(Key::Enter);
    Tap(Key::Up);
    EXPECT_TRUE(input.GetKeyDown(Key::Up)) << "with no page up the arrows are the game's";
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(FocusFixture, AHintPanelClosesOnAnyKeyOrTouchAndSpendsThePress) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    FocusScope* help = Page("Help", canvas);
    Button* ok = MakeButton("Continue", &help->gameObject(), {0, -300});
    help->backButton.Reset(ok);
    help->dismissOnAnyInput = true;
    // This comes on top of the recording listener from MakeButton, so one dismissal both notes the
    // click and hides the panel.
    ok->AddListener([help] { help->gameObject().SetActive(false); });
    engine.Frame(kFrame);

    // Up would normally move the focus; with dismissOnAnyInput set it closes the panel instead.
    input.PressKey(Key::Up);
    engine.Frame(kFrame);
    EXPECT_EQ(clicks, std::vector<std::string>{"Continue"});
    EXPECT_FALSE(help->gameObject().activeSelf());
    EXPECT_FALSE(input.GetKeyDown(Key::Up));
    // The key is let go before the panel opens again, so that only the touch can account for the
    // second dismissal.
    input.ReleaseKey(Key::Up);
    engine.Frame(kFrame);

    help->gameObject().SetActive(true);
    engine.Frame(kFrame);
    EXPECT_TRUE(focus.visible());
    input.TouchDown(0, {50, 50});  // far from the button
    engine.Frame(kFrame);
    // One click from the key and one from the touch: a dismissal runs the button's listeners even
    // when the touch lands nowhere near it.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(help->gameObject().activeSelf());
    EXPECT_FALSE(focus.visible()) << "a pointer user needs no focus ring";
}

}  // namespace
}  // namespace sw
