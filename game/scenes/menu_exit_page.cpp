// The exit page over the home page, in its three variants: the tiles of the exit feed in
// a row of four (a landscape screen) or a square of four (a portrait one), and a plain
// question when there is no network or no tile has downloaded. Every variant asks the same
// question with the same two answers; No and the back key close it.
#include "game/menus/exit_page_handler.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

constexpr int kTiles = 4;

struct Variant {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
};

Variant MakeVariant(MenuBuilder& b, GameObject& canvas, const std::string& name,
                    glm::vec2 panelSize, float answersY) {
    GameObject* shade =
        UiBuilder::MakeImage(b.engine, canvas, name, {0, 0}, {1920, 1080}, {0, 0, 0, 0.65f});
    UiBuilder::Stretch(*shade);
    GameObject* panel = b.Panel(*shade, name + "Panel", "LEAVING ALREADY?", {0, 0}, panelSize);
    // Opaque: the home page's buttons beneath would read through the question.
    panel->GetComponent<Image>()->color.w = 1.0f;
    b.Button(*panel, name + "Yes", "YES", {-220, answersY}, MenuBuilder::kRed,
             {b.Call("YesClick")});
    GameObject* no = b.Button(*panel, name + "No", "NO", {220, answersY}, MenuBuilder::kGreen,
                              {b.Call("NoClick")});
    auto* scope = shade->AddComponent<FocusScope>();
    // Staying is the safe answer for a stray Enter.
    scope->defaultButton = Ref<Button>(no->GetComponent<Button>());
    scope->backButton = Ref<Button>(no->GetComponent<Button>());
    shade->SetActive(false);
    return {shade, panel};
}

std::vector<Ref<Image>> MakeTiles(MenuBuilder& b, GameObject& panel, const std::string& name,
                                  const std::vector<glm::vec2>& at, glm::vec2 size) {
    std::vector<Ref<Image>> slots;
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* tile = b.Button(panel, name + std::to_string(i + 1), "", at[i], glm::vec4(1.0f),
                                    {b.Call("ExitAdClick", std::to_string(i))}, size);
        tile->SetActive(false);
        slots.emplace_back(tile->GetComponent<Image>());
    }
    return slots;
}

}  // namespace

void BuildMenuExitPage(MenuBuilder& b) {
    Engine& engine = b.engine;
    GameObject* canvas = UiBuilder::MakeCanvas(engine, "ExitCanvas", 25);
    MenuBuilder exit = b;
    exit.canvas = canvas;
    // Its own holder, after the menu's controllers: the menu steps back first, and the
    // buttons' message names reach this handler only.
    exit.controllers = engine.CreateObject("ExitPageHandler");
    auto* handler = exit.controllers->AddComponent<ExitPageHandler>();

    Variant wide = MakeVariant(exit, *canvas, "ExitPage_LandScape", {1640, 820}, -300);
    UiBuilder::MakeText(engine, *wide.panel, "ExitPage_LandScapeHint", "MORE GAMES FOR YOU",
                        {0, 200}, {1200, 60}, 40);
    std::vector<glm::vec2> row;
    for (int i = 0; i < kTiles; ++i) row.push_back({(i - 1.5f) * 380.0f, -20});
    handler->ExitAdImg_Landscape = MakeTiles(exit, *wide.panel, "ExitAdLandscape", row, {340, 340});

    Variant tall = MakeVariant(exit, *canvas, "ExitPage_Portrait", {900, 1040}, -410);
    UiBuilder::MakeText(engine, *tall.panel, "ExitPage_PortraitHint", "MORE GAMES FOR YOU",
                        {0, 320}, {800, 60}, 40);
    std::vector<glm::vec2> square;
    for (int i = 0; i < kTiles; ++i)
        square.push_back({(i % 2 == 0 ? -170.0f : 170.0f), (i < 2 ? 110.0f : -210.0f)});
    handler->ExitAdImg_Portrait =
        MakeTiles(exit, *tall.panel, "ExitAdPortrait", square, {300, 300});

    Variant plain = MakeVariant(exit, *canvas, "ExitPage_NoAd", {1100, 560}, -150);
    UiBuilder::MakeText(engine, *plain.panel, "ExitPage_NoAdText",
                        "Do you really want to quit the game?", {0, 40}, {1000, 80}, 46);

    handler->ExitPage_LandScape = Ref<GameObject>(wide.root);
    handler->ExitPage_Portrait = Ref<GameObject>(tall.root);
    handler->ExitPage_NoAd = Ref<GameObject>(plain.root);
    if (GameObject* home = engine.FindIncludingInactive("MenuPage"))
        handler->BackKeyScope = Ref<FocusScope>(home->GetComponent<FocusScope>());
}

}  // namespace sw::game
