/*
 * Runs the menu's daily-bonus button, calendar and coin count from stored values. On each update a
 * preference flag decides between a pulsing button and a countdown to midnight. Opening the
 * calendar takes the offered day from DailyBonusManager, which holds the slots, while a delayed
 * routine repaints the claimed ones from the stored day number. Coins are paid one at a time by
 * another routine, which shares its outstanding total with OnDestroy so that a count cut short can
 * still be settled.
 */
#include "game/menus/daily_bonus_menu_manager.hpp"

#include <cstdio>

#include "game/menus/daily_bonus_manager.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/menus/special_car.hpp"
#include "game/menus/upgrade_vechicle.hpp"
#include "game/services/ad_manager.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/scale_animation.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// An index below zero or past the end gives null, which SetActive ignores, so callers can pass a
// day number without checking it against the list's length.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

// The menu gets the coins when there is one; otherwise they go straight into the stored total, so
// a payment does not depend on MenuUIManager being alive.
void AddCoins(int coins) {
    if (MenuUIManager* menu = MenuUIManager::Instance) {
        menu->UpdateScore(coins);
    } else {
        SV::_iTotalCoins(SV::_iTotalCoins() + coins);
    }
}

}  // namespace

DailyBonusMenuManager* DailyBonusMenuManager::_instance = nullptr;

SW_REGISTER_COMPONENT(DailyBonusMenuManager) {
    t.Field("_dailyBonusButton", &DailyBonusMenuManager::_dailyBonusButton)
        .Field("_spriteChange", &DailyBonusMenuManager::_spriteChange)
        .Field("_activate", &DailyBonusMenuManager::_activate)
        .Field("_dailyBonusTime", &DailyBonusMenuManager::_dailyBonusTime)
        .Field("_claimButtons", &DailyBonusMenuManager::_claimButtons)
        .Field("_tomorrowButton", &DailyBonusMenuManager::_tomorrowButton)
        .Field("_dailyBonusPannel", &DailyBonusMenuManager::_dailyBonusPannel)
        .Field("_specialCarButton", &DailyBonusMenuManager::_specialCarButton)
        .Field("_specialCarTImerText", &DailyBonusMenuManager::_specialCarTImerText)
        .Field("_mainMenu", &DailyBonusMenuManager::_mainMenu)
        .Field("_backButton", &DailyBonusMenuManager::_backButton)
        .Field("_animationCoin", &DailyBonusMenuManager::_animationCoin)
        .Field("_scoreToUpdate", &DailyBonusMenuManager::_scoreToUpdate);

    RegisterMessage("onBonusButtonClick", &DailyBonusMenuManager::onBonusButtonClick);
    RegisterMessage("PlayWithSpecialCar", &DailyBonusMenuManager::PlayWithSpecialCar);
    RegisterMessage("AchivementButtonPressed", &DailyBonusMenuManager::AchivementButtonPressed);
    RegisterMessage("LeaderBoardPressed", &DailyBonusMenuManager::LeaderBoardPressed);
    RegisterMessage("CloseClaimPannel", &DailyBonusMenuManager::CloseClaimPannel);
    // These two names lead to the Start wrappers, because AddingCoins and AddingScoreEnCall are
    // routines and have to be handed to StartRoutine to run.
    RegisterMessage("AddingCoins", &DailyBonusMenuManager::StartAddingCoins);
    RegisterMessage("AddingScoreEnCall", &DailyBonusMenuManager::StartAddingScore);
}

// Counts the seconds since midnight and splits the rest of the day. At 21:15:30 the elapsed time
// is 76530 s, which leaves 9870 s and gives "02:44:30". Exactly at midnight the result is
// "24:00:00", not zero.
std::string DailyBonusMenuManager::TimeToMidnight(const DateTime& now) {
    const int elapsed = now.hour() * 3600 + now.minute() * 60 + now.second();
    const int left = 24 * 3600 - elapsed;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    return buf;
}

void DailyBonusMenuManager::OnCreate() {
    // The first instance keeps the role. A second one asks for its own destruction and returns
    // before touching `_instance`.
    if (_instance && _instance != this) {
        engine().Destroy(this);
        return;
    }
    _instance = this;
}

void DailyBonusMenuManager::OnStart() {
    // The special car's button and timer text appear only when the stored value is exactly 1; a
    // missing key reads as 0 and hides both.
    const bool played = engine().prefs().GetInt(MenuUIManager::kFirstVisitKey, 0) == 1;
    SetActive(_specialCarButton.Get(), played);
    SetActive(_specialCarTImerText.Get(), played);
    StartRoutine(ClaimedMarks(true));
}

void DailyBonusMenuManager::OnUpdate() {
    // The flag is read afresh on every update, so a change made elsewhere to the preference
    // reaches the button without any call to this class.
    ButtonActivation(engine().prefs().GetInt(DailyBonusManager::kDailyBonusButtonKey, 0) != 0);
}

void DailyBonusMenuManager::OnDestroy() {
    // A rejected duplicate is destroyed too, and this test keeps it from clearing the pointer to
    // the instance that stays.
    if (_instance == this) _instance = nullptr;
    // Coins still being counted in are the player's: pay what the count had not reached.
    if (coinsToCount_ > 0) SV::_iTotalCoins(SV::_iTotalCoins() + coinsToCount_);
    // With the total at zero, a counting routine that still wakes up ends at its own check and
    // cannot pay the same coins again.
    coinsToCount_ = 0;
    _claimButtons.clear();
    _tomorrowButton.clear();
    _animationCoin.clear();
    for (Ref<GameObject>* r :
         {&_dailyBonusButton, &_spriteChange, &_dailyBonusPannel, &_specialCarButton,
          &_specialCarTImerText, &_mainMenu, &_backButton}) {
        r->Reset();
    }
    _dailyBonusTime.Reset();
}

// Called on every update, so both branches must bear repetition. Non-zero shows the waiting
// picture and the pulse and hides the countdown; zero does the reverse and keeps the claim and
// tomorrow buttons hidden for as long as the flag stays zero.
void DailyBonusMenuManager::ButtonActivation(int _state) {
    GameObject* picture = _spriteChange.Get();
    ScaleAnimation* pulse = picture ? picture->GetComponent<ScaleAnimation>() : nullptr;
    Text* countdown = _dailyBonusTime.Get();
    if (_state != 0) {
        SetActive(_dailyBonusButton.Get(), true);
        if (Image* image = picture ? picture->GetComponent<Image>() : nullptr)
            image->sprite = _activate;
        if (pulse && !pulse->enabled()) pulse->enabled(true);
        if (countdown) countdown->gameObject().SetActive(false);
        return;
    }
    // Runs only on the change from pulsing to still. The animation can stop at any size, so the
    // picture is put back to `startposition`, which is used here as a scale.
    if (pulse && pulse->enabled()) {
        pulse->enabled(false);
        if (picture) picture->transform().localScale(pulse->startposition);
    }
    for (const Ref<GameObject>& button : _claimButtons) SetActive(button.Get(), false);
    for (const Ref<GameObject>& button : _tomorrowButton) SetActive(button.Get(), false);
    if (countdown) {
        countdown->gameObject().SetActive(true);
        countdown->text = TimeToMidnight(engine().localClock().Now());
    }
}

void DailyBonusMenuManager::onBonusButtonClick() {
    StartRoutine(ClaimedMarks(false));
    DailyBonusManager* bonus = DailyBonusManager::myScript;
    GameObject* panel = _dailyBonusPannel.Get();
    SetActive(panel, true);
    if (!bonus) return;
    // Days count from 1 and slots from 0. With seven buttons, day 3 shows button 2 and passes 2 to
    // the texts, while day 9 shows `sevenPlusButton` and passes 6, the last slot.
    const int slots = static_cast<int>(bonus->BtnCollect.size());
    int t = 0;
    if (bonus->BonusAt_Day > slots) {
        SetActive(bonus->sevenPlusButton.Get(), true);
        t = slots - 1;
    } else if (bonus->BonusAt_Day >= 1) {
        SetActive(At(bonus->BtnCollect, bonus->BonusAt_Day - 1), true);
        t = bonus->BonusAt_Day - 1;
    } else {
        // No day is on offer, so the stored day number itself serves as the slot index. A stored 7
        // lies past seven buttons: At gives null and no button is switched on, but the texts still
        // receive 7.
        t = engine().prefs().GetInt(DailyBonusManager::kDayNumberKey, 0);
        SetActive(At(bonus->BtnCollect, t), true);
    }
    bonus->Set_BonuseText(t);
    if (panel) {
        TweenEngine::For(engine()).ScaleTo(*panel, {.xyz = glm::vec3(1.0f, 1.0f, 1.0f),
                                                    .time = DailyBonusManager::kOpenTime,
                                                    .ease = Ease::Linear});
    }
}

// Recognises a claimed slot by its picture alone, so it finds just the slots whose sprite has
// already been set to `claimedBG`.
void DailyBonusMenuManager::MarkClaimed() {
    DailyBonusManager* bonus = DailyBonusManager::myScript;
    if (!bonus) return;
    for (int i = 0; i < static_cast<int>(bonus->ParentPanel.size()); ++i) {
        Image* slot = bonus->ParentPanel[static_cast<std::size_t>(i)].Get();
        if (!slot || slot->sprite != bonus->claimedBG) continue;
        SetActive(At(bonus->TickMark, i), true);
        SetActive(At(bonus->ClaimDummy, i), false);
    }
}

// Marks the calendar from two sources: the slots' present pictures, then the stored day number
// after a short wait. `atOnce` adds a pass before the wait, so slots already painted do not go
// without ticks in the meantime.
Routine DailyBonusMenuManager::ClaimedMarks(bool atOnce) {
    if (atOnce) MarkClaimed();
    co_await Seconds(kMarksDelay);
    MarkClaimed();
    // Looked up after the wait, not before it, since the manager may have gone in between.
    DailyBonusManager* bonus = DailyBonusManager::myScript;
    if (!bonus) co_return;
    PrefStore& store = engine().prefs();
    int days = store.GetInt(DailyBonusManager::kDayNumberKey, 0);
    // A stored 3 paints and ticks slots 0, 1 and 2, then uncovers slot 3 below. A number beyond
    // the list is harmless because At returns null for the surplus.
    for (int i = 0; i < days; ++i) {
        if (Image* slot = At(bonus->ParentPanel, i)) slot->sprite = bonus->claimedBG;
        SetActive(At(bonus->TickMark, i), true);
    }
    // The cap comes after the painting and is written back to the store. A stored 9 becomes 7, so
    // the slot uncovered is index 7, the eighth.
    if (days > 7) {
        store.SetInt(DailyBonusManager::kDayNumberKey, 7);
        days = 7;
    }
    SetActive(At(bonus->ClaimDummy, days), false);
}

void DailyBonusMenuManager::PlayWithSpecialCar() {
    SV::_iSelectedVechicle(UpgradeVechicle::kSpecialCar);
    if (MenuUIManager* menu = MenuUIManager::Instance) menu->Menu_Action("Garage");
    if (UpgradeVechicle* garage = UpgradeVechicle::Instance) {
        // The cars are hidden and the index set to one below `kSpecialCar` before
        // BtnAct_NextVehicle is called, so that call starts from this index and not from the car
        // shown earlier.
        for (const Ref<GameObject>& car : garage->Cars) SetActive(car.Get(), false);
        garage->CurrentCarIndex = UpgradeVechicle::kSpecialCar - 1;
        garage->BtnAct_NextVehicle();
    }
    if (GameObject* back = _backButton.Get()) {
        if (Image* image = back->GetComponent<Image>()) image->enabled(true);
    }
    SetActive(_mainMenu.Get(), false);
    engine().prefs().SetInt(SpecialCar::kDisableNewCarKey, 1);
}

void DailyBonusMenuManager::AchivementButtonPressed() {
    if (AdManager* ads = AdManager::Instance) ads->ShowAchievements();
}

void DailyBonusMenuManager::LeaderBoardPressed() {
    if (AdManager* ads = AdManager::Instance) ads->ShowLeaderBoards();
}

// Clears the shared flag only; the calendar panel itself is not touched here.
void DailyBonusMenuManager::CloseClaimPannel() {
    SV::_onClaimButtonClick = false;
}

void DailyBonusMenuManager::StartAddingCoins() {
    StartRoutine(AddingCoins());
}

void DailyBonusMenuManager::StartAddingScore() {
    StartRoutine(AddingScoreEnCall());
}

// Overlapping pictures give the impression of movement: picture 0 shows from 0 to 0.4 s, picture 1
// from 0.2 to 0.6 s and picture 2 from 0.4 to 1.0 s. The closing loop hides all five, so the next
// run starts from a blank state.
Routine DailyBonusMenuManager::AddingCoins() {
    auto coin = [this](int i) { return At(_animationCoin, i); };
    SetActive(coin(0), true);
    co_await Seconds(kCoinStep);
    SetActive(coin(1), true);
    co_await Seconds(kCoinStep);
    SetActive(coin(2), true);
    SetActive(coin(0), false);
    co_await Seconds(kCoinStep);
    SetActive(coin(1), false);
    co_await Seconds(kCoinStep);
    SetActive(coin(3), true);
    co_await Seconds(kCoinStep);
    SetActive(coin(4), true);
    for (int i = 0; i < 5; ++i) SetActive(coin(i), false);
}

Routine DailyBonusMenuManager::AddingScoreEnCall() {
    // Added to the total rather than assigned, so a second count started during the first keeps
    // the coins still owed.
    coinsToCount_ += _scoreToUpdate;
    for (int i = 0; i < _scoreToUpdate; ++i) {
        co_await Seconds(kCoinCountStep);
        // Tested after each wait because OnDestroy may have settled the rest meanwhile. If 20 of
        // 50 coins were counted, it pays the other 30 and zeroes the total, and the routine stops
        // here.
        if (coinsToCount_ <= 0) co_return;
        --coinsToCount_;
        AddCoins(1);
    }
}

}  // namespace sw::game
