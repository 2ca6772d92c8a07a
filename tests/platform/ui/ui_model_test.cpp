/*
 * Tests the parts that UI pages are built from: rectangles laid out from anchors, hit testing,
 * buttons, calls wired in blueprint data, scroll bars, grids and text fields. The fixture supplies
 * an engine, its event system and a canvas, and Panel adds elements that can be drawn and hit.
 * Pointer events go in through UiEventSystem, which finds the element under the point and passes
 * the event on to the component that handles it. Most checks run without a single frame, so layout
 * and events must give their results at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace sw {
namespace {

struct UiFixture : ::testing::Test {
    Engine engine;
    UiEventSystem& events = UiEventSystem::For(engine);
    // Initialised by MakeCanvas, which uses `engine`, so it has to be declared after it.
    GameObject* canvas = MakeCanvas("Canvas", 0);

    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* c = engine.CreateObject(name);
        c->AddComponent<Canvas>()->sortingOrder = order;
        c->AddComponent<RectTransform>();
        return c;
    }
    // Places the element by its centre, as an offset from the centre of `parent`, or of the
    // fixture's canvas when none is given. The Image matters even where nothing looks at it: hit
    // testing goes by what is drawn.
    GameObject* Panel(const std::string& name, glm::vec2 at, glm::vec2 size,
                      GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, &(parent ? parent : canvas)->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->sizeDelta = size;
        rect->anchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }
};

TEST_F(UiFixture, RectsAreLaidOutInCanvasUnitsFromTheirAnchors) {
    EXPECT_EQ(canvas->transform().position(), glm::vec3(960, 540, 0));
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->size(), Canvas::kReferenceResolution);
    GameObject* corner = Panel("Corner", {0, 0}, {200, 100});
    auto* rect = corner->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(1, 1);  // top-right corner
    // The canvas covers (0, 0) to (1920, 1080), so the pivot lands at (1900, 1070), and the
    // 200x100 size reaches back from there to (1700, 970).
    rect->anchoredPosition({-20, -10});
    const UiRect r = rect->WorldRect();
    EXPECT_EQ(r.max, glm::vec2(1900, 1070));
    EXPECT_EQ(r.min, glm::vec2(1700, 970));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(-20, -10));
    // Halved to 100x50 with the top-right corner held still, the rectangle now starts at (1800,
    // 1020).
    corner->transform().localScale({0.5f, 0.5f, 1});
    EXPECT_EQ(rect->WorldRect().min, glm::vec2(1800, 1020)) << "scaled about the pivot";

    // With the anchors apart, sizeDelta is added to the span between them: 1920 - 100 by 1080 -
    // 100 gives 1820x980.
    GameObject* stretch = Panel("Stretch", {0, 0}, {-100, -100});
    auto* s = stretch->GetComponent<RectTransform>();
    s->anchorMin = {0, 0};
    s->anchorMax = {1, 1};
    EXPECT_EQ(s->size(), glm::vec2(1820, 980));
}

TEST_F(UiFixture, HitTestingFindsTheTopmostDrawnElement) {
    GameObject* back = Panel("Back", {0, 0}, {400, 400});
    GameObject* front = Panel("Front", {0, 0}, {100, 100});
    const glm::vec2 centre{960, 540};
    EXPECT_EQ(events.Raycast(centre), front) << "later siblings draw on top";
    front->GetComponent<Image>()->enabled(false);
    EXPECT_EQ(events.Raycast(centre), back) << "not drawn, not hit";
    // Front is still switched off here, so once Back stops being a target nothing is left to hit,
    // though Back is still drawn.
    back->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events.Raycast(centre), nullptr);
    back->GetComponent<Image>()->raycastTarget = true;
    GameObject* overlay = MakeCanvas("Overlay", 5);
    GameObject* popup = Panel("Popup", {0, 0}, {50, 50}, overlay);
    EXPECT_EQ(events.Raycast(centre), popup) << "higher sorting order on top";
    // Hiding the canvas takes its popup out of hit testing as well, and the hit falls through to
    // Back.
    overlay->SetActive(false);
    EXPECT_EQ(events.Raycast(centre), back);
    EXPECT_EQ(events.Raycast({10, 10}), nullptr);
}

TEST_F(UiFixture, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    GameObject* object = Panel("Play", {0, 0}, {200, 100});
    GameObject* label = Panel("Label", {0, 0}, {100, 40}, object);
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    events.PointerDown({960, 540});  // on the label: the event climbs to the button
    EXPECT_TRUE(button->pressed());
    events.PointerUp({965, 545});
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(clicks, 1);
    // A press on the button followed by a release outside it must end without a click.
    events.PointerDown({960, 540});
    events.PointerUp({10, 10});
    EXPECT_EQ(clicks, 1) << "released elsewhere";
    button->interactable = false;
    events.Tap(*label);
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    events.Tap(*label);
    EXPECT_EQ(clicks, 2);
    object->SetActive(false);
    // Click reports whether it went through; a button on an inactive object refuses even a direct
    // call.
    EXPECT_FALSE(button->Click());
}

struct MenuReceiver : Component {
    std::vector<std::string> actions;
    void Menu_Action(const std::string& name) { actions.push_back(name); }
};
// The comma expression turns the registration into an initialiser, so it runs while the program
// starts, before a test can need the message name.
const bool kMenuReceiver = (RegisterMessage("Menu_Action", &MenuReceiver::Menu_Action), true);

TEST_F(UiFixture, ButtonCallsWiredInDataReachTheirTargetByName) {
    auto blueprint = Blueprint::FromJson(Json::parse(R"({
        "name": "Menu", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Settings", "components": [
            {"type": "RectTransform", "sizeDelta": [300, 80]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": {"ref": ""}, "method": "menu_action", "argument": "Settings"}]}]}]
    })"),
                                         "menu.json");
    GameObject* menu = engine.Instantiate(*blueprint, &canvas->transform());
    // The receiver joins the menu only after the blueprint has been instantiated, so the method
    // must be looked up at the click. The data says "menu_action" while the registered name is
    // "Menu_Action": the lookup ignores case.
    auto* receiver = menu->AddComponent<MenuReceiver>();
    events.Tap(*engine.Find("Settings"));
    EXPECT_EQ(receiver->actions, std::vector<std::string>{"Settings"});
    // A misspelt key in a call makes loading throw, so bad wiring shows up there and not as a
    // button that does nothing.
    EXPECT_THROW(Blueprint::FromJson(Json::parse(R"({"name": "B", "components": [
        {"type": "Button", "onClick": [{"target": {"ref": ""}, "methd": "X"}]}]})"),
                                     "bad.json"),
                 BlueprintError);
}

TEST_F(UiFixture, ScrollBarFollowsTheDragWithinZeroToOne) {
    GameObject* object = Panel("Bar", {0, 0}, {1000, 40});
    auto* bar = object->AddComponent<ScrollBar>();
    // The handle takes a fifth of the 1000 units, which leaves 800 for its centre to travel, from
    // x = 560 to 1360. A pointer at 1300 therefore gives (1300 - 560) / 800 = 0.925, and one past
    // the end is held at 1.
    bar->size = 0.2f;
    std::vector<float> heard;
    bar->AddListener([&](float v) { heard.push_back(v); });
    events.PointerDown({960, 540});
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
    events.PointerMove({1300, 540});
    EXPECT_NEAR(bar->value(), 0.925f, 1e-5f);
    events.PointerMove({5000, 540});
    EXPECT_EQ(bar->value(), 1.0f);
    events.PointerUp({5000, 540});
    // Four pointer events but three calls: the release, at the same place as the last move,
    // changes no value.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UiFixture, GridPlacesActiveChildrenInRowsOfCells) {
    GameObject* grid = Panel("Grid", {0, 0}, {700, 600});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {200, 100};
    layout->spacing = {20, 10};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Panel("Cell" + std::to_string(i), {0, 0}, {1, 1}, grid));
    // Must come before Layout, which gives cells only to the children that are active when it
    // runs.
    cells[1]->SetActive(false);
    layout->Layout();
    // Three cells and two gaps need 640 of the 700 units, and a fourth column would need 860.
    // Cells 0, 2 and 3 fill the first row, so cell 4 starts the second, 100 + 10 units down.
    EXPECT_EQ(layout->ColumnCount(), 3);
    const UiRect gridRect = grid->GetComponent<RectTransform>()->WorldRect();
    // World y grows upwards, so the vertical distance is taken from the grid's top edge down to
    // the cell's.
    auto topLeft = [&](GameObject* c) {
        const UiRect r = c->GetComponent<RectTransform>()->WorldRect();
        return glm::vec2(r.min.x - gridRect.min.x, gridRect.max.y - r.max.y);
    };
    EXPECT_EQ(topLeft(cells[0]), glm::vec2(0, 0));
    EXPECT_EQ(topLeft(cells[2]), glm::vec2(220, 0)) << "the inactive child takes no cell";
    EXPECT_EQ(topLeft(cells[4]), glm::vec2(0, 110));
    EXPECT_EQ(cells[4]->GetComponent<RectTransform>()->size(), glm::vec2(200, 100));
}

TEST_F(UiFixture, TextInputTakesTypingOnlyWhileFocused) {
    GameObject* field = Panel("Name", {0, 0}, {400, 60});
    GameObject* shown = Panel("Shown", {0, 0}, {400, 60}, field);
    auto* input = field->AddComponent<TextInput>();
    input->textComponent = shown->AddComponent<Text>();
    input->placeholder = "Your name";
    input->characterLimit = 5;
    // The placeholder reaches the Text component during a frame.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(shown->GetComponent<Text>()->text, "Your name");
    // The field hasn't been tapped yet, so typing leaves it empty; after the tap the limit of 5
    // cuts "Racer42" to "Racer".
    input->Type("ignored");
    EXPECT_EQ(input->text(), "");
    events.Tap(*field);
    input->Type("Racer42");
    EXPECT_EQ(input->text(), "Racer");
    std::string ended;
    input->AddEndEditListener([&](const std::string& t) { ended = t; });
    // Submit hands the text to the listeners and gives up the focus. No frame has run since the
    // typing, so the shown text must already be up to date.
    input->Submit();
    EXPECT_EQ(ended, "Racer");
    EXPECT_FALSE(input->focused());
    EXPECT_EQ(shown->GetComponent<Text>()->text, "Racer");
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST_F(UiFixture, ACanvasUnderAPlainObjectIsAScreenOfItsOwn) {
    GameObject* manager = engine.CreateObject("Manager");
    // If the manager's offset carried over to the canvas, the button's centre would shift by (300,
    // 40) and the 100x100 button would no longer cover the middle of the screen.
    manager->transform().position({300, 40, 7});
    GameObject* page = engine.CreateObject("Page", &manager->transform());
    page->AddComponent<Canvas>()->sortingOrder = 9;
    page->AddComponent<RectTransform>();
    GameObject* button = Panel("Button", {0, 0}, {100, 100}, page);
    EXPECT_EQ(events.Raycast({960, 540}), button);
}

}  // namespace
}  // namespace sw
