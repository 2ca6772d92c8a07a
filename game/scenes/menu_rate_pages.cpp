// The rate-us page and the counter-driven rate-us panel, on a canvas of their own above
// a scene's pages: the star page drops in after a listed level's level-complete page; the
// panel waits for a scene event to count completed levels.
#include "game/menus/rate_page_handler.hpp"
#include "game/menus/rate_us_manager.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// The star button itself wears this grey, while the gold belongs to a separate picture laid over
// it, so filling a star means switching that picture on rather than recolouring the button.
constexpr glm::vec4 kStarEmpty{0.36f, 0.38f, 0.46f, 1.0f};
constexpr glm::vec4 kStarGold{1.0f, 0.80f, 0.22f, 1.0f};
// The row below is centred on star 3 by a fixed number, so another count here also needs another
// offset there.
constexpr int kStars = 5;

// A black picture at 60 percent, so the page beneath stays visible but dimmed. The size passed at
// creation is replaced at once by the stretch, which ties the shade to the canvas edges.
GameObject* FullScreenShade(MenuBuilder& b, GameObject& canvas, const std::string& name) {
    GameObject* shade =
        UiBuilder::MakeImage(b.engine, canvas, name, {0, 0}, {1920, 1080}, {0, 0, 0, 0.6f});
    UiBuilder::Stretch(*shade);
    return shade;
}

// Builds everything under the shade, then hands the handler the objects it works with. The handler
// sits on the builder's controllers object, outside the page, so it stays on when the page is off.
void BuildRatePage(MenuBuilder& b, GameObject& canvas) {
    auto* handler = b.controllers->AddComponent<RatePageHandler>();
    GameObject* page = FullScreenShade(b, canvas, "RatePage");
    GameObject* panel = b.Panel(*page, "RatePopUp", "ENJOYING STUNTWAY?", {0, 0}, {1200, 720});
    // Opaque: the level-complete page's figures beneath would read through the stars.
    panel->GetComponent<Image>()->color.w = 1.0f;
    UiBuilder::MakeText(b.engine, *panel, "RateHint", "Tap a star to rate the game", {0, 150},
                        {1000, 70}, 44);
    std::vector<GameObject*> stars;
    for (int i = 1; i <= kStars; ++i) {
        const std::string name = "RateStar" + std::to_string(i);
        // The stars stand 190 apart around the middle: star 1 at x = -380, star 3 at 0, star 5 at
        // 380. At 170 wide they leave gaps of 20. Each sends the same message with its own number,
        // "1" to "5", as text.
        GameObject* star = b.Button(*panel, name, "", {(i - 3) * 190.0f, 0}, kStarEmpty,
                                    {b.Call("StarClick", std::to_string(i))}, {170, 170});
        star->GetComponent<Image>()->sprite = "Star";
        GameObject* fill =
            UiBuilder::MakeImage(b.engine, *star, name + "Fill", {0, 0}, {170, 170}, kStarGold);
        fill->GetComponent<Image>()->sprite = "Star";
        // The gold picture covers the whole button, so it must let clicks through to the star
        // under it.
        fill->GetComponent<Image>()->raycastTarget = false;
        fill->SetActive(false);
        // The order matters: entry 0 belongs to star 1 and entry 4 to star 5.
        handler->FillStars.emplace_back(fill);
        stars.push_back(star);
    }
    GameObject* rate = b.Button(*panel, "RateBtn", "RATE US", {0, -220}, MenuBuilder::kGreen,
                                {b.Call("RateClick")}, {420, 120}, 52);
    // It takes the same place and size as the rate button, so just one of the two can be shown at
    // a time.
    GameObject* thanks = b.Button(*panel, "ThankYouBtn", "THANK YOU", {0, -220}, MenuBuilder::kBlue,
                                  {b.Call("ThankYouClick")}, {420, 120}, 52);
    // Until a star is chosen there is nothing to answer with; the corner button only closes.
    rate->SetActive(false);
    thanks->SetActive(false);
    GameObject* close = b.Button(*panel, "RateClose", "X", {540, 300}, MenuBuilder::kGrey,
                                 {b.Call("Close")}, {90, 90}, 48);
    auto* scope = page->AddComponent<FocusScope>();
    // The focus starts on the last star, the fifth. At least one star must have been built for
    // this.
    scope->defaultButton = Ref<Button>(stars.back()->GetComponent<Button>());
    scope->backButton = Ref<Button>(close->GetComponent<Button>());
    handler->MainObj = Ref<GameObject>(page);
    handler->PopUp = Ref<GameObject>(panel);
    handler->RateBtn = Ref<GameObject>(rate);
    handler->ThankYouBtn = Ref<GameObject>(thanks);
}

void BuildRateUsPanel(MenuBuilder& b, GameObject& canvas) {
    auto* manager = b.controllers->AddComponent<RateUsManager>();
    GameObject* shade = FullScreenShade(b, canvas, "RateUsPannel");
    GameObject* panel = b.Panel(*shade, "RateUsPannelBox", "HAVING FUN?", {0, 0}, {1100, 600});
    panel->GetComponent<Image>()->color.w = 1.0f;
    UiBuilder::MakeText(b.engine, *panel, "RateUsText",
                        "You have driven a few levels now.\nWould you rate the game?", {0, 40},
                        {1000, 160}, 44);
    GameObject* rate = b.Button(*panel, "RateUsRate", "RATE", {-220, -180}, MenuBuilder::kGreen,
                                {b.Call("RateButton_RateUs")});
    GameObject* later = b.Button(*panel, "RateUsLater", "LATER", {220, -180}, MenuBuilder::kGrey,
                                 {b.Call("CloseButton_RateUs")});
    auto* scope = shade->AddComponent<FocusScope>();
    scope->defaultButton = Ref<Button>(rate->GetComponent<Button>());
    scope->backButton = Ref<Button>(later->GetComponent<Button>());
    // The manager gets the shade, the parent of the box and its buttons, so one switch covers the
    // whole panel.
    manager->_rateUsPannel = Ref<GameObject>(shade);
}

}  // namespace

// Works on a copy of the builder, so the caller's controllers and canvas stay as they were.
void BuildRatePages(MenuBuilder& b) {
    // Their own holder: the buttons' message names must reach these handlers only.
    MenuBuilder rate = b;
    // Without controllers in the caller's builder, the holder is created with no parent.
    rate.controllers =
        b.engine.CreateObject("RatePages", b.controllers ? &b.controllers->transform() : nullptr);
    // Order 26 lies above the menu pages (1) and the notices (24), and below the loading canvas
    // (30).
    GameObject* canvas = UiBuilder::MakeCanvas(b.engine, "RateCanvas", 26);
    rate.canvas = canvas;
    BuildRatePage(rate, *canvas);
    BuildRateUsPanel(rate, *canvas);
}

}  // namespace sw::game
