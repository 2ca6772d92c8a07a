/*
 * Builds the driving scene's interface in code: a canvas of readouts and controls, a canvas of
 * pages, a loading canvas, and the components that run them. Builder makes the repeated shapes,
 * and its buttons carry calls that name a target object, a method and an argument, so a press
 * travels by message name to the UI handler, the ad component, the pop-ups, the replay keeper or a
 * page's own tween. The references are handed to those components last, once the objects exist,
 * and the three main components are returned to the caller.
 */
#include "game/scenes/gameplay_hud.hpp"

#include <string>
#include <type_traits>
#include <vector>

#include "game/bot/level_replays.hpp"
#include "game/menus/pop_up_handler.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/hud_readouts.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/scenes/ui_style.hpp"
#include "game/services/btn_act_ads_related.hpp"
#include "game/ui/tween_2xlc.hpp"
#include "game/ui/tween_coins_reward.hpp"
#include "game/ui/tween_lc.hpp"
#include "game/ui/tween_lf.hpp"
#include "game/ui/tween_play_with_specific_car.hpp"
#include "game/ui/tween_unlock_new_world.hpp"
#include "game/ui/tween_unlock_spcl_car.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/device_text.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// Opaque, so a page hides the view behind it; the two help pages swap in a thin black instead.
const glm::vec4 kBackdrop{0.02f, 0.03f, 0.06f, 1.0f};
constexpr glm::vec4 kPanel = UiStyle::kPanel;
constexpr glm::vec4 kGreen = UiStyle::kGreen;
constexpr glm::vec4 kBlue = UiStyle::kBlue;
constexpr glm::vec4 kOrange = UiStyle::kOrange;
constexpr glm::vec4 kGrey = UiStyle::kGrey;
constexpr glm::vec4 kRed = UiStyle::kRed;
constexpr glm::vec4 kPanelSeeThrough = UiStyle::kPanelSeeThrough;
const glm::vec2 kButton{360.0f, 110.0f};

// Pop-ups close through their page tween; the data wiring reaches it by name.
template <class Page>
void RegisterPageMessages() {
    // The names must stay equal to the strings used in the UiCalls below; a mismatch is not caught
    // when compiling.
    MessageRegistry::Global().Add<Page>("Call_TweenIn", &Page::Call_TweenIn);
    MessageRegistry::Global().Add<Page>("Call_TweenOut", &Page::Call_TweenOut);
}

// Nothing reads the value: it exists so that the registration runs during static initialisation.
// The level-complete and level-fail tweens are not in the list, as no button here calls them by
// name.
[[maybe_unused]] const bool kPageMessages = [] {
    RegisterPageMessages<Tween_2XLC>();
    RegisterPageMessages<Tween_CoinsReward>();
    RegisterPageMessages<Tween_PlayWithSpecificCar>();
    RegisterPageMessages<Tween_UnlockNewWorld>();
    RegisterPageMessages<Tween_UnlockSpclCar>();
    return true;
}();

// A page's full-screen backdrop: its first child (see Builder::Page).
Image* Backdrop(GameObject& page) {
    // Works only on what Page made: it needs at least one child, and that child must carry an
    // Image.
    return page.transform().children().front()->gameObject().GetComponent<Image>();
}

// Holds what the helpers share. `handlerObject` must be set before ToHandler or Action is called,
// because they put the object it holds at that moment into the call.
struct Builder {
    Engine& engine;
    GameObject* handlerObject = nullptr;

    GameObject* Button(GameObject& parent, const std::string& name, const std::string& label,
                       glm::vec2 at, glm::vec4 color, std::vector<UiCall> calls,
                       glm::vec2 size = kButton) {
        GameObject* object = UiBuilder::MakeImage(engine, parent, name, at, size, color);
        UiStyle::AsButton(*object);
        // The `sw::` is needed: inside Builder the plain name means this member function, not the
        // component.
        object->AddComponent<sw::Button>()->onClick = std::move(calls);
        // The label has to stay the button's first child, since the pause button below finds its
        // text with GetChild(0).
        UiBuilder::MakeText(engine, *object, name + "Label", label, {0, 0}, size, 44);
        return object;
    }

    UiCall ToHandler(const std::string& method, const std::string& argument = {}) const {
        return UiCall{Ref<GameObject>(handlerObject), method, argument};
    }

    // Many buttons share one handler method and differ only in the argument: Action("Retry")
    // becomes a call of InGameUIAction with "Retry" on the handler object.
    UiCall Action(const std::string& name) const { return ToHandler("InGameUIAction", name); }

    // Makes `page` reachable by keys and pads: the focus starts on `first`, the back key
    // presses `back`.
    FocusScope* Focus(GameObject& page, GameObject* first, GameObject* back,
                      bool dismissOnAnyInput = false) {
        auto* scope = page.AddComponent<FocusScope>();
        // Either button may be null and is then left unset. One that is given should come from
        // Button, as its `sw::Button` component is what the scope refers to.
        if (first) scope->defaultButton.Reset(first->GetComponent<sw::Button>());
        if (back) scope->backButton.Reset(back->GetComponent<sw::Button>());
        scope->dismissOnAnyInput = dismissOnAnyInput;
        return scope;
    }

    // A page: a full-screen backdrop and a centred panel with a title.
    template <class Tween>
    GameObject* Page(GameObject& canvas, const std::string& name, const std::string& title,
                     glm::vec2 panelSize, Tween** tween, GameObject** panelOut) {
        // The page and its backdrop cover the whole screen, whatever its shape.
        GameObject* page =
            UiBuilder::MakeImage(engine, canvas, name, {0, 0}, {1920, 1080}, glm::vec4(0, 0, 0, 0));
        UiBuilder::Stretch(*page);
        // The page's own image only supplies the rectangle; the backdrop below does the painting.
        page->GetComponent<Image>()->enabled(false);
        // Made before the panel so that it is the page's first child, the place where Backdrop
        // looks for it.
        GameObject* backdrop =
            UiBuilder::MakeImage(engine, *page, name + "Backdrop", {0, 0}, {1920, 1080}, kBackdrop);
        UiBuilder::Stretch(*backdrop);
        GameObject* panel =
            UiBuilder::MakeImage(engine, *page, name + "Panel", {0, 0}, panelSize, kPanel);
        UiStyle::AsPanel(*panel);
        // The title is centred 90 below the panel's top edge and leaves 40 free on each side. On
        // the 1200 by 860 level-complete panel that gives y = 430 - 90 = 340 and a width of 1120.
        UiBuilder::MakeText(engine, *panel, name + "Title", title, {0, panelSize.y / 2 - 90},
                            {panelSize.x - 80, 120}, 84);
        // A page without a tween passes void. The test has to be `if constexpr`, because
        // AddComponent<void> and the member accesses below would not compile.
        if constexpr (!std::is_same_v<Tween, void>) {
            Tween* t = page->AddComponent<Tween>();
            // The backdrop and the panel go on the tween's lists here; the buttons do not exist
            // yet, so callers add them to ScaleObj afterwards.
            t->AlphaObjs.emplace_back(backdrop);
            t->MoveObj.emplace_back(panel);
            // The caller may leave the tween out, but `panelOut` is written without a test and
            // must not be null.
            if (tween) *tween = t;
        }
        *panelOut = panel;
        return page;
    }

    // A row of the reward breakdown: a label on the left, a counting number on the right.
    Text* Row(GameObject& panel, const std::string& name, const std::string& label, float y) {
        // The label spans x -440 to 80 and the number 100 to 420, so a gap of 20 stays between the
        // columns.
        Text* left =
            UiBuilder::MakeText(engine, panel, name + "Label", label, {-180, y}, {520, 70}, 48);
        left->alignment = TextAlignment::Left;
        Text* value = UiBuilder::MakeText(engine, panel, name, "0", {260, y}, {320, 70}, 52);
        value->alignment = TextAlignment::Right;
        return value;
    }

    // A reward pop-up: a picture and a close button; returns its panel.
    template <class Tween>
    GameObject* PopUp(GameObject& canvas, const std::string& name, const std::string& title,
                      Image** picture) {
        GameObject* panel = nullptr;
        Tween* tween = nullptr;
        GameObject* page = Page<Tween>(canvas, name, title, {1000, 700}, &tween, &panel);
        // The picture gets no sprite here; it goes back through `picture` for the caller to colour
        // or to pass to the handler.
        GameObject* art = UiBuilder::MakeImage(engine, *panel, name + "Picture", {0, 20},
                                               {420, 300}, glm::vec4(1.0f));
        *picture = art->GetComponent<Image>();
        // The button messages its own page, so a new kind of pop-up needs its tween methods
        // registered as in kPageMessages, or it cannot be closed this way.
        GameObject* close = Button(*panel, name + "_Close", "GREAT!", {0, -260}, kGreen,
                                   {UiCall{Ref<GameObject>(page), "Call_TweenOut", ""}});
        tween->ScaleObj.emplace_back(close);
        // With a single button, confirm and back both close the pop-up.
        Focus(*page, close, close);
        return panel;
    }
};

}  // namespace

// Puts the handler and the coin counter under `parent`, while the canvases stay outside it;
// removing `parent` alone therefore does not remove the canvases.
GameplayHud BuildGameplayHud(Engine& engine, GameObject& parent) {
    Engine::Batch batch(engine);  // every reference is set before the creation hooks run
    Builder b{engine};
    GameObject* root = engine.CreateObject("InGameUIHandler", &parent.transform());
    // Must come before the first ToHandler or Action, or those calls would be made without a
    // target.
    b.handlerObject = root;
    auto* hud = root->AddComponent<InGameUIHandler>();
    auto* ads = root->AddComponent<BtnAct_AdsRelated>();
    // A pattern for the ad buttons: the video ones copy its target and method and add their own
    // argument, others take just the target and name another method.
    const UiCall toAds{Ref<GameObject>(root), "BtnAct_CallRewardVideo", ""};

    // The canvases are scene roots: a root canvas is what lies on the screen's rectangle.
    // The controls canvas: what the driver sees and touches.
    GameObject* rcc = UiBuilder::MakeCanvas(engine, "RccCanvas", 1);
    // Readouts keep to the corners and the top edge of the screen's safe area, out of the
    // road's way: coins and speed top left, level, progress and time top centre, pause top
    // right.
    GameObject* safe = engine.CreateObject("SafeArea", &rcc->transform());
    safe->AddComponent<RectTransform>();
    safe->AddComponent<SafeArea>();
    UiBuilder::Stretch(*safe);
    GameObject* coinPanel =
        UiBuilder::MakeImage(engine, *safe, "CoinsPanel", {0, 0}, {340, 96}, kPanel);
    UiBuilder::Anchor(*coinPanel, {0, 1}, {30, -24});
    UiStyle::AsPanel(*coinPanel);
    UiStyle::Coin(engine, *coinPanel, "CoinIcon", {-120, 0}, {72, 72});
    Text* coinText =
        UiBuilder::MakeText(engine, *coinPanel, "TotalCoinsText", "0", {40, 0}, {220, 80}, 54);
    GameObject* speedPanel =
        UiBuilder::MakeImage(engine, *safe, "SpeedPanel", {0, 0}, {340, 84}, kPanel);
    UiStyle::AsPanel(*speedPanel);
    // The coin panel starts 24 down and is 96 high, so it ends at 120; starting at 132 leaves a
    // gap of 12.
    UiBuilder::Anchor(*speedPanel, {0, 1}, {30, -132});
    Text* speedText =
        UiBuilder::MakeText(engine, *speedPanel, "SpeedText", "0 KM/H", {0, 0}, {320, 76}, 50);
    GameObject* levelPanel =
        UiBuilder::MakeImage(engine, *safe, "LevelPanel", {0, 0}, {640, 170}, kPanelSeeThrough);
    UiStyle::AsPanel(*levelPanel);
    UiBuilder::Anchor(*levelPanel, {0.5f, 1}, {0, -24});
    // Three rows share the 170 high panel: this text spans y 20 to 80, the bar -11 to 11 and the
    // time -80 to -20, all within the panel's 85 either way.
    Text* levelText =
        UiBuilder::MakeText(engine, *levelPanel, "LevelText", "", {0, 50}, {620, 60}, 44);
    GameObject* track =
        UiBuilder::MakeImage(engine, *levelPanel, "ProgressTrack", {0, 0}, {560, 22}, kGrey);
    GameObject* fill =
        UiBuilder::MakeImage(engine, *track, "ProgressFill", {0, 0}, {560, 22}, kGreen);
    // The fill always covers the whole track; progress is shown through `fillAmount`, not by
    // changing the width.
    UiBuilder::Stretch(*fill);
    UiStyle::AsBar(*track);
    UiStyle::AsBar(*fill);
    auto* fillImage = fill->GetComponent<Image>();
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    // Starts empty until the readouts, which receive this image below, set a share between 0 and
    // 1.
    fillImage->fillAmount = 0.0f;
    Text* timeText =
        UiBuilder::MakeText(engine, *levelPanel, "TimeText", "0:00.0", {0, -50}, {400, 60}, 46);
    // Sits on the handler object and reaches its texts by reference. The coin text is not among
    // them: it goes to the coin counter at the end.
    auto* readouts = root->AddComponent<HudReadouts>();
    readouts->speedText = Ref<Text>(speedText);
    readouts->timeText = Ref<Text>(timeText);
    readouts->levelText = Ref<Text>(levelText);
    readouts->progressFill = Ref<Image>(fillImage);

    GameObject* pauseButton =
        b.Button(*safe, "PauseBtn", "II", {0, 0}, kGrey, {b.Action("Pause")}, {120, 120});
    UiBuilder::Anchor(*pauseButton, {1, 1}, {-30, -24});
    // The pause symbol is drawn as an icon; the label keeps its "II" for whoever reads the
    // page's texts rather than its pictures.
    pauseButton->transform().GetChild(0)->gameObject().GetComponent<Text>()->enabled(false);
    UiStyle::Icon(engine, *pauseButton, "PauseBtnIcon", UiStyle::kPauseIcon, {0, 4}, {84, 84});
    // A click is one press and one release: the press applies, the release picks the next.
    GameObject* schemeButton =
        b.Button(*safe, "ControlSchemeBtn", "CONTROLS", {0, 0}, kGrey,
                 {b.ToHandler("ChangeControllsDown"), b.ToHandler("ChangeControllsUp")}, {220, 90});
    // The pause button ends at 24 + 120 = 144, so 164 leaves 20 between the two.
    UiBuilder::Anchor(*schemeButton, {1, 1}, {-30, -164});

    // The HUD canvas with every page.
    GameObject* our = UiBuilder::MakeCanvas(engine, "OurCanvas", 2);
    // Shared by the pages below: Page overwrites it each time, so whatever is added to `*panel`
    // lands on the page made last. Keep a page's contents directly after its Page call.
    GameObject* panel = nullptr;

    Tween_2XLC* offerTween = nullptr;
    GameObject* offer = b.Page<Tween_2XLC>(*our, "DoubleCoinsOffer", "LEVEL COMPLETE!", {1100, 760},
                                           &offerTween, &panel);
    UiBuilder::MakeText(engine, *panel, "OfferReward", "YOUR REWARD", {0, 150}, {800, 70}, 48);
    // Starts empty; the handler gets it below as TxtTotalScoreLC2 and has to fill it.
    Text* offerCoins =
        UiBuilder::MakeText(engine, *panel, "TxtTotalScoreLC2", "", {0, 60}, {800, 100}, 76);
    GameObject* watch = b.Button(*panel, "Offer_WatchVideo", "WATCH VIDEO: 2X", {0, -110}, kOrange,
                                 {UiCall{toAds.target, toAds.method, "6"}}, {620, 120});
    // Declining takes two calls: the first sends this page away through its tween, the second asks
    // the handler for the level-complete page. Without the second the driver would be left with no
    // page.
    GameObject* noThanks =
        b.Button(*panel, "Offer_NoThanks", "NO, THANKS", {0, -260}, kGrey,
                 {UiCall{Ref<GameObject>(offer), "Call_TweenOut", ""}, b.ToHandler("LCPage")});
    offerTween->ScaleObj.emplace_back(watch);
    offerTween->ScaleObj.emplace_back(noThanks);
    // The back key presses NO, THANKS, so backing out declines the video and still leads on to the
    // next page.
    b.Focus(*offer, watch, noThanks);

    Tween_LC* lcTween = nullptr;
    GameObject* lc =
        b.Page<Tween_LC>(*our, "LevelComplete", "LEVEL COMPLETE", {1200, 860}, &lcTween, &panel);
    // Row returns only the number's text, because the label beside it never changes.
    Text* collected = b.Row(*panel, "collectedCoins", "COINS COLLECTED", 170);
    Text* levelBonus = b.Row(*panel, "eachLevelBonus", "LEVEL REWARD", 80);
    Text* total = UiBuilder::MakeText(engine, *panel, "TxtTotalScoreLC", "TOTAL REWARDS : 0",
                                      {0, -40}, {1000, 90}, 64);
    // Three columns at -400, 0 and 400 with the default width of 360: HOME spans -580 to -220,
    // RETRY -180 to 180 and NEXT 220 to 580. That leaves gaps of 40 and a margin of 20 inside the
    // 1200 wide panel.
    GameObject* lcHome =
        b.Button(*panel, "LC_Home", "HOME", {-400, -300}, kGrey, {b.Action("Home")});
    GameObject* lcRetry =
        b.Button(*panel, "LC_Retry", "RETRY", {0, -300}, kBlue, {b.Action("Retry")});
    GameObject* lcNext =
        b.Button(*panel, "LC_Next", "NEXT", {400, -300}, kGreen, {b.Action("NextLevel")});
    for (GameObject* button : {lcHome, lcRetry, lcNext}) lcTween->ScaleObj.emplace_back(button);
    // The second chance to double the level's coins: it opens the doubling pop-up, and the
    // holder goes once the reward has been doubled. It and REPLAY keep to the columns of
    // the row below: REPLAY over HOME, the offer spanning RETRY and NEXT.
    PopUpHandler* popUps = BuildGameplayPopUps(engine, parent);
    // An object of its own around the button, so that the offer can be removed as a unit without
    // touching the rest of the panel.
    GameObject* doubleHolder = engine.CreateObject("DoubleRewardHolder", &panel->transform());
    doubleHolder->AddComponent<RectTransform>();
    // At 760 wide around x = 200 it spans -180 to 580, exactly from RETRY's left edge to NEXT's
    // right edge. Moving or resizing those two means working this out again.
    GameObject* doubleReward = b.Button(
        *doubleHolder, "BTnDoubleReward", "2X REWARD: WATCH VIDEO", {200, -165}, kOrange,
        {UiCall{Ref<GameObject>(&popUps->gameObject()), "PopUp2XLCReward_In", ""}}, {760, 100});
    lcTween->ScaleObj.emplace_back(doubleReward);
    // Watching the run just driven; the keeper of the recordings shows it only when it
    // holds this level's finished run.
    LevelReplays& replays = LevelReplays::For(engine);
    // At y -165 and 100 high its lower edge is at -215; the row below is 110 high around -300 and
    // tops out at -245, which leaves 30 between them.
    GameObject* replay =
        b.Button(*panel, "LC_Replay", "REPLAY", {-400, -165}, kBlue,
                 {UiCall{Ref<GameObject>(&replays.gameObject()), "WatchReplay", ""}}, {360, 100});
    replay->SetActive(false);
    // The keeper is looked up through the engine, not made here, so each build has to point it at
    // the new button.
    replays.replayButton = Ref<GameObject>(replay);
    // Added to the list although it is hidden, so it is treated like the other buttons if the
    // keeper shows it.
    lcTween->ScaleObj.emplace_back(replay);
    // Going on is what a finished driver wants most; backing out leaves for the menu.
    b.Focus(*lc, lcNext, lcHome);

    Tween_LF* lfTween = nullptr;
    GameObject* lf =
        b.Page<Tween_LF>(*our, "LevelFaild", "LEVEL FAILED", {1000, 480}, &lfTween, &panel);
    // Only a title and two buttons: a panel sized to them, not an empty middle.
    GameObject* lfHome =
        b.Button(*panel, "LF_Home", "HOME", {-220, -100}, kGrey, {b.Action("Home")});
    // The buttons are 360 wide around -220 and 220, so their inner edges lie at -40 and 40.
    GameObject* lfRetry =
        b.Button(*panel, "LF_Retry", "RETRY", {220, -100}, kBlue, {b.Action("Retry")});
    lfTween->ScaleObj.emplace_back(lfHome);
    lfTween->ScaleObj.emplace_back(lfRetry);
    // Confirm tries the level again; back leaves for the menu, as on the level-complete page.
    b.Focus(*lf, lfRetry, lfHome);

    // No tween, hence void and the null pointer: there is nothing to add the buttons to, and the
    // page has no Call_TweenOut to send.
    GameObject* pause = b.Page<void>(*our, "Pause", "PAUSED", {900, 760}, nullptr, &panel);
    // The three buttons are 120 high and 150 apart, which leaves 30 between them.
    GameObject* resume = b.Button(*panel, "Pause_Resume", "RESUME", {0, 90}, kGreen,
                                  {b.Action("Resume")}, {520, 120});
    b.Button(*panel, "Pause_Retry", "RETRY", {0, -60}, kBlue, {b.Action("Retry")}, {520, 120});
    b.Button(*panel, "Pause_Home", "HOME", {0, -210}, kGrey, {b.Action("Home")}, {520, 120});
    // RESUME is also the back button, so the back key returns to driving and never abandons the
    // level.
    b.Focus(*pause, resume, resume);

    GameObject* revive = b.Page<void>(*our, "Revive", "REVIVE?", {1000, 760}, nullptr, &panel);
    UiBuilder::MakeText(engine, *panel, "ReviveHint", "CONTINUE FROM THE LAST SAVE POINT", {0, 140},
                        {900, 70}, 40);
    // The argument tells the ad component which video was asked for: "2" here, "6" on the doubling
    // offer.
    GameObject* reviveVideo = b.Button(*panel, "Revive_Video", "WATCH VIDEO", {0, 20}, kOrange,
                                       {UiCall{toAds.target, toAds.method, "2"}}, {600, 120});
    // The price is fixed text in the label and also part of the method's name, so a change of
    // price has to be made here too.
    b.Button(*panel, "Revive_Coins", "REVIVE FOR 500", {0, -130}, kGreen,
             {UiCall{toAds.target, "ReviveWith500Coins", ""}}, {600, 120});
    // The panel reaches 500 right and 380 up; a 100 wide button at (430, 310) ends at 480 and 360,
    // 20 from both edges.
    GameObject* reviveClose = b.Button(*panel, "Revive_Close", "X", {430, 310}, kRed,
                                       {b.ToHandler("ReviveClose")}, {100, 100});
    b.Focus(*revive, reviveVideo, reviveClose);
    // A child of the page, not of its panel, and made after the panel.
    GameObject* notice =
        UiBuilder::MakeImage(engine, *revive, "InsufficientCoins", {0, 0}, {900, 460}, kPanel);
    UiStyle::AsPanel(*notice);
    UiBuilder::MakeText(engine, *notice, "InsufficientCoinsText", "NOT ENOUGH COINS", {0, 90},
                        {800, 100}, 64);
    GameObject* noticeOk = b.Button(*notice, "InsufficientCoins_OK", "OK", {0, -120}, kGreen,
                                    {UiCall{toAds.target, "OK", ""}});
    // The notice has a focus scope of its own, apart from the revive page's, and its one button
    // answers both confirm and back.
    b.Focus(*notice, noticeOk, noticeOk);
    // Hidden until needed; the ad component receives it below as `_insufficientCoins`.
    notice->SetActive(false);

    // The first-play help is a panel over the top of the view: the car and the road stay in
    // sight, the car waits, and any key, click or button sends the panel away. Its words
    // follow the device in the player's hands.
    GameObject* help = b.Page<void>(*our, "Help", "HOW TO DRIVE", {1240, 470}, nullptr, &panel);
    // Replaces the opaque default with a thin black, or the page would hide the car and the road.
    Backdrop(*help)->color = glm::vec4(0, 0, 0, 0.18f);
    panel->GetComponent<Image>()->color.w = 0.92f;
    panel->GetComponent<RectTransform>()->anchoredPosition({0, 90});
    // Relies on the title being the panel's first child. Page put it at 470 / 2 - 90 = 145; this
    // lifts it to 160 to make room for the help text.
    panel->transform()
        .children()
        .front()
        ->gameObject()
        .GetComponent<RectTransform>()
        ->anchoredPosition({0, 160});
    // Left empty on purpose: the DeviceText on the same object holds one wording for each kind of
    // device.
    Text* helpText = UiBuilder::MakeText(engine, *panel, "HelpText", "", {0, 10}, {1160, 200}, 40);
    auto* words = helpText->gameObject().AddComponent<DeviceText>();
    // The escapes are the up, down, left and right arrows, so the font needs those characters. The
    // key names are plain text and do not follow the bindings: when a control changes, these
    // strings must be changed as well.
    words->keyboard =
        "\u2191 OR W: GAS    \u2193 OR S: BRAKE, THEN REVERSE\n"
        "\u2190 \u2192 OR A D: STEER    SHIFT: HANDBRAKE    P OR ESC: PAUSE";
    words->gamepad =
        "RIGHT TRIGGER: GAS    LEFT TRIGGER: BRAKE, THEN REVERSE\n"
        "LEFT STICK: STEER    A: HANDBRAKE    START: PAUSE";
    words->touch =
        "HOLD GAS AND BRAKE ON THE RIGHT, STEER WITH THE BUTTONS ON THE LEFT.\n"
        "II PAUSES.";
    UiBuilder::MakeText(engine, *panel, "HelpHint", "LAND ON ALL FOUR WHEELS TO KEEP YOUR SPEED.",
                        {0, -90}, {1160, 60}, 34)
        ->color = UiStyle::kTextDim;
    GameObject* helpOk = b.Button(*panel, "Help_Continue", "PRESS ANY KEY", {0, -170}, kGreen,
                                  {b.ToHandler("Help_Continue")}, {460, 90});
    // The last argument lets any input dismiss the page, which is what the button's label
    // promises.
    b.Focus(*help, helpOk, helpOk, true);

    GameObject* saveHelp =
        b.Page<void>(*our, "SavepointHelp", "SAVE POINT", {1100, 640}, nullptr, &panel);
    // Darker than the driving help but still see-through, so the place on the track stays visible.
    Backdrop(*saveHelp)->color = glm::vec4(0, 0, 0, 0.35f);
    UiBuilder::MakeText(engine, *panel, "SavepointHelpText",
                        "FALL OFF AFTER THIS POINT AND YOU CAN REVIVE HERE.", {0, 40}, {1000, 180},
                        44);
    GameObject* saveOk = b.Button(*panel, "SavepointHelp_Close", "GOT IT", {0, -200}, kGreen,
                                  {b.ToHandler("Hide_SavepointHelp")});
    // Any input closes this page too, though its label names only the button.
    b.Focus(*saveHelp, saveOk, saveOk, true);
    saveHelp->SetActive(false);

    // PopUp fills these in. Three go to the handler further down; the bonus picture is only given
    // a colour.
    Image* specificCar = nullptr;
    Image* newWorld = nullptr;
    Image* newCar = nullptr;
    Image* bonusPicture = nullptr;
    // The only pop-up whose returned panel is kept, because the text for the reward is added to
    // it.
    GameObject* bonusPanel =
        b.PopUp<Tween_CoinsReward>(*our, "CoinsReward", "BONUS!", &bonusPicture);
    bonusPicture->color = kOrange;
    // Put together by hand because it needs a StyledText, where MakeText gives a plain Text; the
    // rectangle and its size therefore have to be set here as well.
    GameObject* bonusText = engine.CreateObject("coinsRewardTextTMP", &bonusPanel->transform());
    auto* bonusRect = bonusText->AddComponent<RectTransform>();
    bonusRect->sizeDelta = {900, 90};
    bonusRect->anchoredPosition({0, -150});
    auto* bonusStyled = bonusText->AddComponent<StyledText>();
    bonusStyled->fontSize = 44;
    // The template argument picks the tween that the close button's message reaches, so it must
    // match the pop-up being made.
    b.PopUp<Tween_PlayWithSpecificCar>(*our, "PlayWithSpecificCar", "DOUBLE REWARD!", &specificCar);
    b.PopUp<Tween_UnlockNewWorld>(*our, "UnlockNewWorld", "NEW WORLD OPEN!", &newWorld);
    b.PopUp<Tween_UnlockSpclCar>(*our, "UnlockSpclCar", "NEW VEHICLE!", &newCar);

    GameObject* loading = UiBuilder::MakeCanvas(engine, "LoadingCanvas", 30);
    // Stretched like a page's backdrop, so no edge of the old scene shows on a screen of another
    // shape.
    UiBuilder::Stretch(*UiBuilder::MakeImage(engine, *loading, "LoadingBackdrop", {0, 0},
                                             {1920, 1080}, kBackdrop));
    UiBuilder::MakeText(engine, *loading, "LoadingText", "LOADING...", {0, 0}, {1000, 120}, 72);
    // Nothing to press while the next scene loads, and nothing to drive.
    loading->AddComponent<FocusScope>();

    // From here on the handler gets its references. They must be set before `batch` ends with this
    // function, since the creation hooks may use them; a new page needs its line here as well.
    hud->RccCanvas = Ref<GameObject>(rcc);
    hud->OurCanvas = Ref<GameObject>(our);
    hud->LevelComplete = Ref<GameObject>(lc);
    hud->LevelFaild = Ref<GameObject>(lf);
    hud->Pause = Ref<GameObject>(pause);
    hud->Revive = Ref<GameObject>(revive);
    hud->Help = Ref<GameObject>(help);
    hud->SavepointHelp = Ref<GameObject>(saveHelp);
    hud->LoadingCanvas = Ref<GameObject>(loading);
    hud->TxtTotalScoreLC = Ref<Text>(total);
    // This is the button, not the holder around it.
    hud->BTnDoubleReward = Ref<GameObject>(doubleReward);
    hud->TxtTotalScoreLC2 = Ref<Text>(offerCoins);
    hud->collectedCoins = Ref<Text>(collected);
    hud->eachLevelBonus = Ref<Text>(levelBonus);
    hud->coinsRewardTextTMP = Ref<StyledText>(bonusStyled);
    hud->_carUnlock = Ref<Image>(newCar);
    // Pictures are given by sprite name, and nothing is loaded here; the names have to match
    // existing sprites.
    hud->Car02Sprite = "Car02";
    hud->Car04Sprite = "Car04";
    hud->_worldUnlock = Ref<Image>(newWorld);
    hud->world02Sprite = "World02";
    hud->world03Sprite = "World03";
    hud->world04Sprite = "World04";
    hud->world05Sprite = "World05";
    hud->_SpecificCarUnlockICon = Ref<Image>(specificCar);
    hud->SpecificCar01Sprite = "SpecificCar01";
    hud->SpecificCar02Sprite = "SpecificCar02";
    // The notice belongs to the ad component, not the handler: its OK button sends its message
    // there too.
    ads->_insufficientCoins = Ref<GameObject>(notice);

    // The counter has an object and an audio source of its own, while the text it writes to lies
    // on the controls canvas.
    GameObject* counterObject = engine.CreateObject("CoinsManger", &parent.transform());
    counterObject->AddComponent<AudioSource>()->output = "Sounds";
    auto* coins = counterObject->AddComponent<CoinsManger>();
    coins->ToatalcoinsText = Ref<Text>(coinText);
    // Plain pointers to components that their objects own: they are valid only while those objects
    // live. `hud` and `ads` sit on the same object and go together.
    return GameplayHud{hud, coins, ads};
}

}  // namespace sw::game
