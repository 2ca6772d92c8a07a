#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Image;
class PrefStore;
class Text;
}  // namespace sw

namespace sw::game {

/// The seven-day bonus calendar: each start of the menu it decides whether a new bonus day
/// has come (a whole day since the last new-day offer or collect), pops the calendar up
/// once per run of the program, and pays the day's coins once. Reached through `myScript`.
class DailyBonusManager : public Component {
  public:
    static DailyBonusManager* myScript;
    static const std::string kLastDayTimeKey;       ///< "LastDayTimeA"
    static const std::string kBonusTakenKey;        ///< "BonusTakenB"
    static const std::string kPreviousBonusKey;     ///< "PreviousBonusCC"
    static const std::string kDayNumberKey;         ///< "DayNumberG"
    static const std::string kDailyBonusButtonKey;  ///< "DailyBonusButton"
    static const std::string kDaysPassedKey;        ///< "daysPassed"
    static const std::string kDaysPassedLaunchKey;  ///< "daysPassed_Launch"
    /// Seconds after a collect during which the doubling offer stands.
    static constexpr double kClaimWindow = 8.0;
    static constexpr float kOpenTime = 0.25f;  ///< seconds the calendar takes to grow
    static constexpr float kCloseTime = 0.1f;  ///< seconds it takes to shrink away
    /// Slots that mark claimed days, one beyond the seventh.
    static constexpr int kMarkedSlots = 8;

    // Calendar layout, slot k − 1 for day k.
    std::vector<Ref<GameObject>> BtnCollect;  ///< seven collect buttons
    Ref<GameObject> sevenPlusButton;          ///< the collect button of days past the seventh
    std::vector<Ref<Image>> ParentPanel;      ///< slot backgrounds (eight)
    std::vector<Ref<GameObject>> TickMark;    ///< claimed ticks (eight)
    std::vector<Ref<GameObject>> ClaimDummy;  ///< covers of unclaimed slots (eight)
    std::vector<Ref<GameObject>> TomorrowBanner;
    std::vector<Ref<Text>> Text_Bonus;
    std::vector<int> Rewards1;  ///< coins of each day slot
    std::string claimedBG;      ///< sprite of a collected slot
    std::string currentDayBG;   ///< sprite of today's slot
    Ref<GameObject> DailyBonusObj;
    Ref<GameObject> Btn_2XDailyBonus;
    float DelayForShowBonus = 1.0f;

    int BonusAt_Day = 0;  ///< the day offered in this run of the menu; 0 when none
    int BonusAt_PreviousDay = 0;
    int Diff_Days = 0;
    DateTime currentDate;
    DateTime oldDate;

    void OnCreate() override;
    void OnDestroy() override;

    /// Decides the day: 1 when a bonus is offered, 0 when today's was already collected.
    int CheckDailyBonus();
    void ShowBonus();
    void showBonusFunction();
    /// Fills the slots' texts, banners and ticks for today's slot index `_day`.
    void Set_BonuseText(int _day);
    void CollecctBonus();
    /// The doubling video was watched: the day's coins once more.
    void VideoSuccess2XDailyBonus();
    void FalsingTheClaimClick();
    void BtnAct_Share() {}

    /// The coins a collect pays for the offered day.
    int TodaysReward() const;

    /// Stores `moment` under `key` as the decimal text of its signed 64-bit millisecond
    /// count (local time since 1970), the form "LastDayTimeA" is shared in.
    static void StoreMoment(PrefStore& store, const std::string& key, const DateTime& moment);
    /// Reads StoreMoment's text; false when absent or unreadable.
    static bool ReadMoment(const PrefStore& store, const std::string& key, DateTime& out);

  private:
    int collectedReward_ = 0;  ///< what the last collect of this run paid, for the doubling
    void ShowCollect(GameObject* button);
};

}  // namespace sw::game
