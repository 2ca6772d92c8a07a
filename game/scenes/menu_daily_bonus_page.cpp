// The daily bonus on the home page: the menu button that pulses while a bonus waits and
// counts down to midnight otherwise, the "new car" badge, and the seven-day calendar panel
// with its collect buttons and the ways to the special vehicle, the achievements and the
// leaderboard. The home page leaves the button and the panel's frame for this builder.
#include <string>

#include "game/menus/daily_bonus_manager.hpp"
#include "game/menus/daily_bonus_menu_manager.hpp"
#include "game/menus/special_car.hpp"
#include "game/menus/time_manager.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/ui/scale_animation.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// Coins of day 1..7; every day past the seventh pays the last.
const std::vector<int> kRewards = {100, 200, 300, 500, 750, 1000, 1500};
constexpr int kSlots = 7;
constexpr float kSlotStep = 155.0f;
constexpr const char* kSlotSprite = "DaySlot";
constexpr const char* kClaimedSprite = "DayClaimed";
constexpr const char* kTodaySprite = "DayToday";
// The welcome bonus, counted in by the coin animation when it is collected.
constexpr int kWelcomeCoins = 1000;

UiCall CallOn(GameObject& target, const std::string& method) {
    return UiCall{Ref<GameObject>(&target), method, {}};
}

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

}  // namespace

void BuildMenuDailyBonus(MenuBuilder& b) {
    Engine& engine = b.engine;
    GameObject* button = engine.FindIncludingInactive("DailyBonusBtn");
    GameObject* panel = engine.FindIncludingInactive("DailyRewardPannel");
    GameObject* home = engine.FindIncludingInactive("MenuPage");
    if (!button || !panel || !home) return;

    GameObject* holder = engine.CreateObject("DailyBonusManager", &b.controllers->transform());
    auto* bonus = holder->AddComponent<DailyBonusManager>();
    auto* menuSide = b.controllers->AddComponent<DailyBonusMenuManager>();
    bonus->Rewards1 = kRewards;
    bonus->claimedBG = kClaimedSprite;
    bonus->currentDayBG = kTodaySprite;
    bonus->DelayForShowBonus = 1.0f;
    bonus->DailyBonusObj = Ref<GameObject>(panel);
    panel->transform().localScale(glm::vec3(0.0f, 0.0f, 1.0f));  // grows in when shown

    const glm::vec4 slotColor{0.18f, 0.22f, 0.34f, 1.0f};
    for (int i = 0; i <= kSlots; ++i) {
        // Slot 7 stands for every day past the seventh; it is never drawn.
        const bool drawn = i < kSlots;
        const glm::vec2 at{(i - (kSlots - 1) / 2.0f) * kSlotStep, 110};
        const std::string n = std::to_string(i + 1);
        GameObject* slot =
            UiBuilder::MakeImage(engine, *panel, "DaySlot" + n, at,
                                 drawn ? glm::vec2{145, 220} : glm::vec2{0, 0}, slotColor);
        slot->GetComponent<Image>()->sprite = kSlotSprite;
        bonus->ParentPanel.emplace_back(slot->GetComponent<Image>());
        GameObject* tick = UiBuilder::MakeImage(engine, *slot, "DayTick" + n, {0, -60}, {110, 44},
                                                MenuBuilder::kGreen);
        UiStyle::AsPanel(*tick);
        UiBuilder::MakeText(engine, *tick, "DayTickText" + n, "CLAIMED", {0, 0}, {110, 44}, 22);
        bonus->TickMark.emplace_back(Hidden(tick));
        GameObject* cover =
            UiBuilder::MakeImage(engine, *slot, "DayCover" + n, {0, 0},
                                 drawn ? glm::vec2{145, 220} : glm::vec2{0, 0}, {0, 0, 0, 0.35f});
        UiStyle::AsPanel(*cover);  // the slot's own rounded shape, darkened
        cover->GetComponent<Image>()->raycastTarget = false;
        bonus->ClaimDummy.emplace_back(cover);
        if (!drawn) break;
        UiBuilder::MakeText(engine, *slot, "DayTitle" + n, "DAY " + n, {0, 80}, {140, 50}, 30);
        bonus->Text_Bonus.emplace_back(
            UiBuilder::MakeText(engine, *slot, "DayCoins" + n, "", {0, 10}, {140, 60}, 24));
        // Level with the collect buttons, clear of the slot's edge.
        GameObject* tomorrow = UiBuilder::MakeImage(engine, *slot, "DayTomorrow" + n, {0, -150},
                                                    {145, 34}, MenuBuilder::kOrange);
        UiStyle::AsPanel(*tomorrow);
        UiBuilder::MakeText(engine, *tomorrow, "DayTomorrowText" + n, "TOMORROW", {0, 0}, {145, 34},
                            20);
        bonus->TomorrowBanner.emplace_back(Hidden(tomorrow));
        menuSide->_tomorrowButton.emplace_back(tomorrow);
        GameObject* collect =
            b.Button(*panel, "DayCollect" + n, "COLLECT", {at.x, -40}, MenuBuilder::kGreen,
                     {CallOn(*holder, "CollecctBonus")}, {145, 70}, 26);
        bonus->BtnCollect.emplace_back(Hidden(collect));
        menuSide->_claimButtons.emplace_back(collect);
    }
    GameObject* sevenPlus =
        b.Button(*panel, "DayCollectMore", "COLLECT TODAY'S BONUS", {0, -40}, MenuBuilder::kGreen,
                 {CallOn(*holder, "CollecctBonus")}, {520, 70}, 30);
    bonus->sevenPlusButton = Ref<GameObject>(Hidden(sevenPlus));
    menuSide->_claimButtons.emplace_back(sevenPlus);

    // The panel's other ways on: the special vehicle (open once its 24 h are up), the
    // achievements and the leaderboard.
    GameObject* special =
        b.Button(*panel, "SpecialCarBtn", "SPECIAL CAR", {-380, -190}, MenuBuilder::kOrange,
                 {b.Call("PlayWithSpecialCar")}, {330, 90}, 36);
    Text* specialTimer =
        UiBuilder::MakeText(engine, *panel, "SpecialCarTimer", "", {-380, -258}, {330, 44}, 28);
    GameObject* achievements =
        b.Button(*panel, "AchievementsBtn", "ACHIEVEMENTS", {0, -190}, MenuBuilder::kBlue,
                 {b.Call("AchivementButtonPressed")}, {330, 90}, 36);
    GameObject* leaderboard =
        b.Button(*panel, "LeaderboardBtn", "LEADERBOARD", {380, -190}, MenuBuilder::kBlue,
                 {b.Call("LeaderBoardPressed")}, {330, 90}, 36);
    (void)achievements;
    (void)leaderboard;
    menuSide->_specialCarButton = Ref<GameObject>(special);
    menuSide->_specialCarTImerText = Ref<GameObject>(&specialTimer->gameObject());
    menuSide->_dailyBonusPannel = Ref<GameObject>(panel);
    menuSide->_mainMenu = Ref<GameObject>(home);
    menuSide->_backButton = Ref<GameObject>(engine.FindIncludingInactive("GarageBackBtn"));
    if (TimeManager* clock = b.controllers->GetComponent<TimeManager>()) {
        clock->_timerTexts.emplace_back(specialTimer);
        clock->_specialCarButton_garage = Ref<Button>(special->GetComponent<Button>());
    }

    // The menu button: pulses while a bonus waits, else shows the time to midnight.
    button->SetActive(true);
    button->GetComponent<Button>()->onClick = {b.Call("onBonusButtonClick")};
    auto* pulse = button->AddComponent<ScaleAnimation>();
    pulse->enabled(false);
    menuSide->_dailyBonusButton = Ref<GameObject>(button);
    menuSide->_spriteChange = Ref<GameObject>(button);
    menuSide->_activate = "DailyBonusWaiting";
    Text* countdown =
        UiBuilder::MakeText(engine, *home, "DailyBonusTime", "", {-740, 225}, {320, 50}, 34);
    menuSide->_dailyBonusTime = Ref<Text>(countdown);

    GameObject* badge = UiBuilder::MakeImage(engine, *home, "NewCarBadge", {-740, 150}, {320, 70},
                                             MenuBuilder::kRed);
    UiStyle::AsPanel(*badge);
    badge->GetComponent<Image>()->raycastTarget = false;
    UiBuilder::MakeText(engine, *badge, "NewCarBadgeTitle", "NEW CAR IN", {0, 18}, {300, 34}, 24);
    Text* badgeTime =
        UiBuilder::MakeText(engine, *badge, "NewCarBadgeTime", "", {0, -16}, {300, 34}, 26);
    auto* newCar = badge->AddComponent<SpecialCar>();
    newCar->_text = Ref<GameObject>(&specialTimer->gameObject());
    newCar->_text2 = Ref<Text>(badgeTime);

    // Five coins that fly from the calendar to the coin counter.
    for (int i = 0; i < 5; ++i) {
        const float t = i / 4.0f;
        GameObject* coin = UiStyle::Coin(engine, *home, "FlyingCoin" + std::to_string(i),
                                         {730 * t, 470 * t - 60}, {70, 70});
        menuSide->_animationCoin.emplace_back(Hidden(coin));
    }
    menuSide->_scoreToUpdate = kWelcomeCoins;
}

}  // namespace sw::game
