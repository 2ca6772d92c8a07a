/*
 * Decides once per check whether a daily reward is due, opens the bonus panel after a delay and
 * pays the reward when it is collected. CheckDailyBonus compares the stored moment with the local
 * clock and leaves the day in BonusAt_Day, which the delayed ShowBonus and the later CollecctBonus
 * both read. Collecting pays, stores the new state and opens a timed offer to earn the same amount
 * again through a video. Progress lives in preferences and so survives restarts, while the flags
 * in StaticVariables are shared with other code during a run.
 */
#include "game/menus/daily_bonus_manager.hpp"

#include <charconv>
#include <cmath>

#include "game/boot/splash_ad.hpp"
#include "game/menus/daily_bonus_menu_manager.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/menus/pop_up_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;
constexpr double kDay = 24.0 * 60.0 * 60.0;  // seconds

// Gives null for an index outside the list as well as for an empty reference, so callers can pass
// a computed day index without checking it first.
template <class T>
auto* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void ScaleTo(Engine& engine, GameObject* object, float scale, float time,
             std::function<void()> done = {}) {
    if (!object) return;
    TweenEngine::For(engine).ScaleTo(*object, {.xyz = glm::vec3(scale, scale, 1.0f),
                                               .time = time,
                                               .ease = Ease::Linear,
                                               .onComplete = std::move(done)});
}

}  // namespace

DailyBonusManager* DailyBonusManager::myScript = nullptr;
const std::string DailyBonusManager::kLastDayTimeKey = "LastDayTimeA";
const std::string DailyBonusManager::kBonusTakenKey = "BonusTakenB";
const std::string DailyBonusManager::kPreviousBonusKey = "PreviousBonusCC";
const std::string DailyBonusManager::kDayNumberKey = "DayNumberG";
const std::string DailyBonusManager::kDailyBonusButtonKey = "DailyBonusButton";
const std::string DailyBonusManager::kDaysPassedKey = "daysPassed";
const std::string DailyBonusManager::kDaysPassedLaunchKey = "daysPassed_Launch";

SW_REGISTER_COMPONENT(DailyBonusManager) {
    t.Field("BtnCollect", &DailyBonusManager::BtnCollect)
        .Field("sevenPlusButton", &DailyBonusManager::sevenPlusButton)
        .Field("ParentPanel", &DailyBonusManager::ParentPanel)
        .Field("TickMark", &DailyBonusManager::TickMark)
        .Field("ClaimDummy", &DailyBonusManager::ClaimDummy)
        .Field("TomorrowBanner", &DailyBonusManager::TomorrowBanner)
        .Field("Text_Bonus", &DailyBonusManager::Text_Bonus)
        .Field("Rewards1", &DailyBonusManager::Rewards1)
        .Field("claimedBG", &DailyBonusManager::claimedBG)
        .Field("currentDayBG", &DailyBonusManager::currentDayBG)
        .Field("DailyBonusObj", &DailyBonusManager::DailyBonusObj)
        .Field("Btn_2XDailyBonus", &DailyBonusManager::Btn_2XDailyBonus)
        .Field("DelayForShowBonus", &DailyBonusManager::DelayForShowBonus);

    RegisterMessage("CollecctBonus", &DailyBonusManager::CollecctBonus);
    RegisterMessage("VideoSuccess2XDailyBonus", &DailyBonusManager::VideoSuccess2XDailyBonus);
    RegisterMessage("BtnAct_Share", &DailyBonusManager::BtnAct_Share);
}

void DailyBonusManager::StoreMoment(PrefStore& store, const std::string& key,
                                    const DateTime& moment) {
    // The millisecond count is kept as decimal text, the form that ReadMoment parses back.
    store.SetString(key, std::to_string(moment.millis));
}

bool DailyBonusManager::ReadMoment(const PrefStore& store, const std::string& key, DateTime& out) {
    const std::string text = store.GetString(key, "");
    std::int64_t millis = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, millis);
    // The whole text has to be a number: "12x" stops the parse before the end and is refused. On
    // failure out keeps its old value.
    if (text.empty() || error != std::errc{} || at != end) return false;
    out = DateTime{millis};
    return true;
}

void DailyBonusManager::OnCreate() {
    myScript = this;
    gameObject().SetActive(false);
    PrefStore& store = engine().prefs();
    const DateTime now = engine().localClock().Now();
    // Defaults are written only where a key is missing, so a restart neither resets the running
    // day nor offers a collected bonus again.
    if (!store.HasKey(kLastDayTimeKey)) StoreMoment(store, kLastDayTimeKey, now);
    if (!store.HasKey(kBonusTakenKey)) store.SetString(kBonusTakenKey, "false");
    // All collect buttons start hidden, because opening the panel only switches one on and never
    // hides the others.
    for (const Ref<GameObject>& button : BtnCollect) SetActive(button.Get(), false);
    SetActive(sevenPlusButton.Get(), false);
    SV::daysPassed = store.GetInt(kDaysPassedKey, 0);
    // A new player meets the welcome pop-up first; collecting it runs the check.
    if (!store.HasKey("Is_WelComeRewardTakenA")) return;
    CheckDailyBonus();
}

void DailyBonusManager::OnDestroy() {
    // A newer manager may already have registered itself; its pointer must survive this one's end.
    if (myScript == this) myScript = nullptr;
    BtnCollect.clear();
    ParentPanel.clear();
    TickMark.clear();
    ClaimDummy.clear();
    TomorrowBanner.clear();
    Text_Bonus.clear();
    Rewards1.clear();
    sevenPlusButton.Reset();
    DailyBonusObj.Reset();
    Btn_2XDailyBonus.Reset();
}

// Returns 1 when a bonus is scheduled to show and 0 when today's has already been taken. There are
// three cases: the first check ever, at least one full day since the stored moment, and the same
// day again.
int DailyBonusManager::CheckDailyBonus() {
    PrefStore& store = engine().prefs();
    currentDate = engine().localClock().Now();
    if (!ReadMoment(store, kLastDayTimeKey, oldDate)) {
        // Only this calendar and the daily video write the moment; a text that does not
        // read back starts the count from now instead of offering a day on every start.
        Log::Error("daily bonus: preference \"" + kLastDayTimeKey + "\" holds \"" +
                   store.GetString(kLastDayTimeKey, "") + "\", not a moment; counting from now");
        oldDate = currentDate;
        StoreMoment(store, kLastDayTimeKey, currentDate);
    }
    // Whole days, fractions dropped; a clock set back counts as the same day.
    Diff_Days = static_cast<int>(std::trunc(currentDate.SecondsSince(oldDate) / kDay));
    // ShowBonus runs later and reads BonusAt_Day at that time, so each branch sets the day as well
    // as calling this.
    const auto schedule = [this] {
        Invoke("ShowBonus", DelayForShowBonus, [this] { ShowBonus(); });
    };

    // The first check offers day 1 at once, without waiting for a day to pass. Storing the key
    // sends later checks to the branches below.
    if (!store.HasKey(kPreviousBonusKey)) {
        store.SetInt(kPreviousBonusKey, 1);
        BonusAt_Day = 1;
        schedule();
        return 1;
    }
    const int b = store.GetInt(kPreviousBonusKey, 0);
    BonusAt_PreviousDay = b;
    // 47 hours give a Diff_Days of 1 and 23 hours give 0; a clock set back 30 hours gives -1 and
    // fails the test too. The calendar moves on by one however long the gap: after day 3, an
    // absence of five days still offers day 4.
    if (Diff_Days >= 1) {
        BonusAt_Day = b + 1;
        store.SetInt(kPreviousBonusKey, b + 1);
        store.SetString(kBonusTakenKey, "false");
        schedule();
        // Moving the moment forward keeps a second check on the same day from advancing the
        // calendar again.
        StoreMoment(store, kLastDayTimeKey, currentDate);
        return 1;
    }
    // On the same day only an uncollected bonus is offered again, with its day number unchanged,
    // so closing the game before collecting loses nothing.
    if (store.GetString(kBonusTakenKey, "") != "false") return 0;
    BonusAt_Day = b;
    store.SetInt(kPreviousBonusKey, b);
    store.SetString(kBonusTakenKey, "false");
    schedule();
    return 1;
}

void DailyBonusManager::ShowBonus() {
    // Stored before the early return, so the preference is set even when the panel has already
    // been shown.
    engine().prefs().SetInt(kDailyBonusButtonKey, 1);
    if (SV::_dailyBonusShown) return;
    // The flag is static, so further checks while it is set neither open the panel again nor raise
    // the count of days passed.
    SV::_dailyBonusShown = true;
    showBonusFunction();
}

void DailyBonusManager::showBonusFunction() {
    PrefStore& store = engine().prefs();
    GameObject* panel = DailyBonusObj.Get();
    // This counts openings of the panel rather than calendar days, and is separate from
    // BonusAt_Day.
    store.SetInt(kDaysPassedKey, store.GetInt(kDaysPassedKey, 0) + 1);
    if (SplashAd* splash = SplashAd::instance; splash && splash->_rateUsLaunchDisplay)
        store.SetInt(kDaysPassedLaunchKey, store.GetInt(kDaysPassedLaunchKey, 0) + 1);
    SV::daysPassed = store.GetInt(kDaysPassedKey, 0);
    // Past the limit the count starts again at 1, in both the static value and the preference, so
    // the two stay equal.
    if (SV::daysPassed > SV::displayDate_Counter) {
        SV::daysPassed = 1;
        store.SetInt(kDaysPassedKey, 1);
    }
    ScaleTo(engine(), panel, 1.0f, kOpenTime);
    const int slots = static_cast<int>(BtnCollect.size());
    // Days count from 1 and slots from 0. With seven buttons, day 3 uses slot 2, while day 9 shows
    // the extra button and sets the texts as for the last slot, 6.
    if (BonusAt_Day > slots) {
        ShowCollect(sevenPlusButton.Get());
        Set_BonuseText(slots - 1);
    } else {
        if (Image* slot = At(ParentPanel, BonusAt_Day - 1)) slot->sprite = currentDayBG;
        ShowCollect(At(BtnCollect, BonusAt_Day - 1));
        Set_BonuseText(BonusAt_Day - 1);
    }
    SetActive(panel, true);  // last: the keyboard's focus starts on the day's button
}

void DailyBonusManager::ShowCollect(GameObject* button) {
    SetActive(button, true);
    // Keyboard and gamepad players land on the day's collect button.
    GameObject* panel = DailyBonusObj.Get();
    FocusScope* scope = panel ? panel->GetComponent<FocusScope>() : nullptr;
    // Both the scope and the button may be missing; the focus then keeps its earlier default.
    if (scope && button) scope->defaultButton = Ref<Button>(button->GetComponent<Button>());
}

void DailyBonusManager::Set_BonuseText(int t) {
    for (int i = 0; i < static_cast<int>(Text_Bonus.size()); ++i) {
        // t is today's slot counted from 0, so the banner goes to the slot after it; when today is
        // the last slot, no banner shows.
        SetActive(At(TomorrowBanner, i), i == t + 1);
        if (t >= 1 && i <= t - 1) {
            if (Image* yesterday = At(ParentPanel, t - 1)) yesterday->sprite = claimedBG;
            SetActive(At(TickMark, t - 1), true);
        } else {
            SetActive(At(TickMark, i), false);
        }
        if (Text* text = At(Text_Bonus, i)) {
            // A reward list shorter than the text list shows 0 coins in the remaining slots
            // instead of reading past its end.
            const int coins = i < static_cast<int>(Rewards1.size()) ? Rewards1[i] : 0;
            text->text = std::to_string(coins) + " COINS";
        }
    }
}

int DailyBonusManager::TodaysReward() const {
    if (Rewards1.empty()) return 0;
    // With seven rewards, day 3 pays Rewards1[2], and day 7 or later pays the last entry. The day
    // must be at least 1, since 0 would index before the list; CollecctBonus checks that before
    // calling.
    if (BonusAt_Day < static_cast<int>(Rewards1.size())) return Rewards1[BonusAt_Day - 1];
    return Rewards1.back();
}

void DailyBonusManager::CollecctBonus() {
    // Day 0 means nothing is on offer, either because no check has set a day or because it has
    // just been collected.
    if (BonusAt_Day < 1) return;
    PrefStore& store = engine().prefs();
    const int n = store.GetInt(kDayNumberKey, 0);
    if (Image* slot = At(ParentPanel, n)) slot->sprite = claimedBG;
    // The stored number stops at 8: a stored 8 is first pulled back to 7 and then raised again.
    if (n > 7) store.SetInt(kDayNumberKey, 7);
    store.SetInt(kDayNumberKey, store.GetInt(kDayNumberKey, 0) + 1);

    SV::_onClaimButtonClick = true;
    // A timer left from an earlier collect would otherwise end the new offer too soon.
    CancelInvoke("FalsingTheClaimClick");
    Invoke("FalsingTheClaimClick", kClaimWindow, [this] { FalsingTheClaimClick(); });
    SetActive(Btn_2XDailyBonus.Get(), true);
    if (PopUpHandler* popUps = PopUpHandler::myScript()) popUps->PopUp2XDailyBonus_In();

    store.SetString(kBonusTakenKey, "true");
    // The wait restarts from the moment of collecting, not from midnight: a bonus taken at 20:00
    // makes the next one due at 20:00 the following day.
    StoreMoment(store, kLastDayTimeKey, engine().localClock().Now());
    // Worked out while BonusAt_Day still holds the day, which is cleared further down.
    const int reward = TodaysReward();
    // The reward goes either through the menu or straight onto the stored total, never both, so it
    // is not counted twice.
    if (MenuUIManager* menu = MenuUIManager::Instance) {
        menu->UpdateScore(reward);
    } else {
        SV::_iTotalCoins(SV::_iTotalCoins() + reward);
    }
    ScaleTo(engine(), DailyBonusObj.Get(), 0.0f, kCloseTime);
    if (DailyBonusMenuManager* menuSide = DailyBonusMenuManager::_instance)
        menuSide->ButtonActivation(0);
    store.SetInt(kDailyBonusButtonKey, 0);
    // A second press before the panel has shrunk away must not pay the day again.
    BonusAt_Day = 0;
    // Kept so that the video can pay the same amount after the day itself has been cleared.
    collectedReward_ = reward;
}

void DailyBonusManager::VideoSuccess2XDailyBonus() {
    // The video may well outlast the offer's 8 s: a watched video always pays, but only
    // once for each collect.
    if (MenuUIManager* menu = MenuUIManager::Instance) {
        menu->UpdateScore(collectedReward_);
    } else {
        SV::_iTotalCoins(SV::_iTotalCoins() + collectedReward_);
    }
    // A repeated success message finds 0 here and adds nothing.
    collectedReward_ = 0;
    SV::_onClaimButtonClick = false;
    SetActive(Btn_2XDailyBonus.Get(), false);
    if (PopUpHandler* popUps = PopUpHandler::myScript()) popUps->PopUp2XDailyBonus_Out();
}

// Ends the offer when the claim window runs out. It leaves collectedReward_ alone, which is why a
// video that finishes afterwards can still pay.
void DailyBonusManager::FalsingTheClaimClick() {
    SV::_onClaimButtonClick = false;
    if (PopUpHandler* popUps = PopUpHandler::myScript()) popUps->PopUp2XDailyBonus_Out();
}

}  // namespace sw::game
