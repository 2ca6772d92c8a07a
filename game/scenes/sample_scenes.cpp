// The two ad sample scenes: a stand-alone page flow that walks through every entry point
// of the ad scheduler without the game.
#include <vector>

#include "game/samples/in_game_sample.hpp"
#include "game/samples/level_complete_page_sample.hpp"
#include "game/samples/level_fail_page_sample.hpp"
#include "game/samples/level_selection_sample.hpp"
#include "game/samples/menu_sample.hpp"
#include "game/samples/upgrade_sample.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/scenes/ui_builder.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_call.hpp"

namespace sw::game {
namespace {

// Background of the pages made by the page helper; the playing page uses the lighter panel colour
// instead.
const glm::vec4 kBack{0.09f, 0.10f, 0.14f, 1};
const glm::vec4 kPanel{0.16f, 0.19f, 0.27f, 1};
const glm::vec4 kGreen{0.18f, 0.62f, 0.32f, 1};
const glm::vec4 kBlue{0.18f, 0.42f, 0.80f, 1};
const glm::vec4 kOrange{0.95f, 0.58f, 0.12f, 1};
const glm::vec4 kGrey{0.36f, 0.38f, 0.44f, 1};

// Makes a coloured picture, turns it into a button and puts a centred label of the same size
// inside. The method is passed as text, so the compiler does not check it against the target:
// renaming it there means changing the string here too.
Button* MakeButton(Engine& engine, GameObject& parent, const std::string& name,
                   const std::string& label, glm::vec2 at, glm::vec4 color, GameObject& target,
                   const std::string& method, glm::vec2 size = {520, 110}) {
    GameObject* object = UiBuilder::MakeImage(engine, parent, name, at, size, color);
    auto* button = object->AddComponent<Button>();
    button->onClick = {UiCall{Ref<GameObject>(&target), method, ""}};
    // Buttons higher than 90 get the large font: the default height of 110 gives 44, while the
    // small row at 80 gives 30.
    UiBuilder::MakeText(engine, *object, name + "Label", label, {0, 0}, size,
                        size.y > 90 ? 44 : 30);
    return button;
}

// A page: a full-screen panel under `canvas` with a title, held by `holder`'s component.
GameObject* MakePage(Engine& engine, GameObject& canvas, const std::string& name,
                     const std::string& title, SamplePage& holder, bool shown) {
    // The page hangs under the canvas while the component that holds it lives on another object.
    // Hiding the page therefore does not switch its component off, and the component can show it
    // again.
    GameObject* page = UiBuilder::MakeImage(engine, canvas, name, {0, 0}, {1920, 1080}, kBack);
    UiBuilder::MakeText(engine, *page, name + "Title", title, {0, 400}, {1600, 130}, 90);
    holder.page = Ref<GameObject>(page);
    page->SetActive(shown);
    return page;
}

// Keyboard and gamepad players move between the page's buttons; back presses `back`.
void Focusable(GameObject& page, Button* back) {
    // The scope is not modal, unlike the pop-ups elsewhere, which leave that setting alone. With a
    // null button the back button stays unset.
    auto* scope = page.AddComponent<FocusScope>();
    scope->modal = false;
    if (back) scope->backButton = Ref<Button>(back);
}

// Builds three pages on one canvas, with the home page shown and the level list and upgrade pages
// hidden. The batch comes first so that the creation hooks wait until the references between
// holders, pages and texts are set.
void BuildMenuSample(Engine& engine) {
    Engine::Batch batch(engine);
    GameObject* canvas = UiBuilder::MakeCanvas(engine, "SampleCanvas", 0);
    GameObject* pages = engine.CreateObject("MenuSample");
    auto* menu = pages->AddComponent<MenuSample>();
    GameObject* home = MakePage(engine, *canvas, "MenuPage", "AD SAMPLE", *menu, true);
    // The text starts as a bare caption; the sample component gets the reference so it can write
    // the amount.
    menu->CoinsTxt = Ref<Text>(
        UiBuilder::MakeText(engine, *home, "CoinsTxt", "Coins:", {0, 270}, {900, 90}, 60));
    MakeButton(engine, *home, "PlayBtn", "PLAY", {-300, 110}, kGreen, *pages, "PlayClick");
    MakeButton(engine, *home, "GetRewardBtn", "VIDEO: +1000 COINS", {300, 110}, kOrange, *pages,
               "GetReward");
    MakeButton(engine, *home, "LeaderboardBtn", "LEADERBOARD", {-300, -40}, kBlue, *pages,
               "ShowLB");
    MakeButton(engine, *home, "AchievementsBtn", "ACHIEVEMENTS", {300, -40}, kBlue, *pages,
               "ShowAch");
    // Button name and method for the bottom row. The labels are in a second list read by the same
    // index without a bounds check, so an entry added here needs its label at the same place
    // there.
    const std::vector<std::pair<std::string, std::string>> others{
        {"RequestInterstitialBtn", "RequestAdmobInterstitial"},
        {"ShowInterstitialBtn", "ShowAdmobInterstitial"},
        {"RequestRewardedBtn", "RequestAdmobRewarded"},
        {"ShowRewardedBtn", "ShowAdmobRewarded"},
        {"CrashBtn", "ThrowUncaughtException"}};
    const std::vector<std::string> labels{"REQ. INTERSTITIAL", "SHOW INTERSTITIAL", "REQ. REWARDED",
                                          "SHOW REWARDED", "CRASH REPORT"};
    for (std::size_t i = 0; i < others.size(); ++i) {
        // Five buttons 380 apart run from x = -760 through 0 to 760. At 350 wide they leave gaps
        // of 30, and the outer edges at 935 stay inside the 960 of half a 1920 page. A sixth would
        // fall outside.
        MakeButton(engine, *home, others[i].first, labels[i],
                   {-760.0f + 380.0f * static_cast<float>(i), -260}, kGrey, *pages,
                   others[i].second, {350, 80});
    }

    // The level list and the upgrade page each get a holder of their own, because both have a back
    // button that calls "BackClick" and each call has to reach its own component.
    GameObject* listHolder = engine.CreateObject("LevelSelectionSample");
    auto* list = listHolder->AddComponent<LevelSelectionSample>();
    GameObject* levels =
        MakePage(engine, *canvas, "LevelSelectionPage", "SELECT A LEVEL", *list, false);
    MakeButton(engine, *levels, "SelectLevelBtn", "LEVEL 1", {0, 80}, kGreen, *listHolder,
               "SelectLevel");
    MakeButton(engine, *levels, "LevelsBackBtn", "BACK", {0, -120}, kGrey, *listHolder,
               "BackClick");

    GameObject* upgradeHolder = engine.CreateObject("UpgradeSample");
    auto* upgrade = upgradeHolder->AddComponent<UpgradeSample>();
    GameObject* garage = MakePage(engine, *canvas, "UpgradePage", "UPGRADE", *upgrade, false);
    MakeButton(engine, *garage, "SelectUpgradeBtn", "UPGRADE AND PLAY", {0, 80}, kGreen,
               *upgradeHolder, "SelectUpgrade");
    MakeButton(engine, *garage, "UpgradeBackBtn", "BACK", {0, -120}, kGrey, *upgradeHolder,
               "BackClick");
}

// Builds the playing page, which starts shown, and the two result pages, which start hidden. As in
// the menu sample, the batch holds the creation hooks back until the references are in place.
void BuildInGameSample(Engine& engine) {
    Engine::Batch batch(engine);
    GameObject* canvas = UiBuilder::MakeCanvas(engine, "SampleCanvas", 0);
    // Made directly and not with the page helper, since the in-game component is not handed a page
    // to hold; it keeps references to the two buttons instead.
    GameObject* play =
        UiBuilder::MakeImage(engine, *canvas, "PlayPage", {0, 0}, {1920, 1080}, kPanel);
    UiBuilder::MakeText(engine, *play, "PlayTitle", "PLAYING (SAMPLE)", {0, 400}, {1600, 130}, 90);
    GameObject* pages = engine.CreateObject("InGameSample");
    auto* game = pages->AddComponent<InGameSample>();
    game->LCBtn = Ref<Button>(MakeButton(engine, *play, "LCBtn", "LEVEL COMPLETE", {-300, 0},
                                         kGreen, *pages, "ShowLevelComplete"));
    game->LFBtn = Ref<Button>(MakeButton(engine, *play, "LFBtn", "LEVEL FAIL", {300, 0}, kOrange,
                                         *pages, "ShowLevelFail"));

    GameObject* lcHolder = engine.CreateObject("LevelCompletePageSample");
    auto* lc = lcHolder->AddComponent<LevelCompletePageSample>();
    GameObject* lcPage =
        MakePage(engine, *canvas, "LevelCompletePage", "LEVEL COMPLETE", *lc, false);
    // The playing page can be moved through with keys, but the back key has no button to press
    // there.
    Focusable(*play, nullptr);
    // The arguments build the NEXT button and pass it on as the page's back button, so back goes
    // on to the next step and does not retry.
    Focusable(*lcPage, MakeButton(engine, *lcPage, "LCNextBtn", "NEXT", {-300, 0}, kGreen,
                                  *lcHolder, "NextClick"));
    MakeButton(engine, *lcPage, "LCRetryBtn", "RETRY", {300, 0}, kBlue, *lcHolder, "RetryClick");

    GameObject* lfHolder = engine.CreateObject("LevelFailPageSample");
    auto* lf = lfHolder->AddComponent<LevelFailPageSample>();
    GameObject* lfPage = MakePage(engine, *canvas, "LevelFailPage", "LEVEL FAILED", *lf, false);
    // Here the back key presses MENU. It calls the same method name as NEXT on the complete page,
    // but on the fail page's own holder.
    Focusable(*lfPage, MakeButton(engine, *lfPage, "LFNextBtn", "MENU", {-300, 0}, kGrey, *lfHolder,
                                  "NextClick"));
    MakeButton(engine, *lfPage, "LFRetryBtn", "RETRY", {300, 0}, kBlue, *lfHolder, "RetryClick");
}

// The constants exist for their initialisers: these register each builder under its scene name
// during static initialisation, before the scene can be asked for. Nothing here reads the values.
const bool kMenuSample = SetSceneBuilder("MenuSample", &BuildMenuSample);
const bool kInGameSample = SetSceneBuilder("InGameSample", &BuildInGameSample);

}  // namespace
}  // namespace sw::game
