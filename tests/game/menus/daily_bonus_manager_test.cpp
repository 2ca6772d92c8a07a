#include "game/menus/daily_bonus_manager.hpp"

#include <gtest/gtest.h>

#include "game/menus/daily_bonus_menu_manager.hpp"
#include "game/ui/scale_animation.hpp"
#include "platform/ui/ui_focus.hpp"
#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

using DBM = DailyBonusManager;

struct DailyBonusTest : test::MenuScene {
    const DateTime start = DateTime::FromCivil(2026, 3, 10, 10, 0, 0);

    void SetUp() override {
        MenuScene::SetUp();
        prefs().SetString("Is_WelComeRewardTakenA", "true");  // past the welcome pop-up
    }
    DBM& bonus() { return *DBM::myScript; }
    /// A new run of the program `hours` after the first start.
    void RunAt(double hours) {
        engine.localClock().Set(start.AddSeconds(hours * 3600.0));
        StaticVariables::ResetRunState();
        Open();
    }
    bool CalendarUp() { return Active("DailyRewardPannel"); }
    bool Pulsing() { return Find("DailyBonusBtn")->GetComponent<ScaleAnimation>()->enabled(); }
};

TEST_F(DailyBonusTest, TheFirstStartOffersDayOneAfterTheDelayAndTheCollectPaysIt) {
    RunAt(0);
    EXPECT_EQ(bonus().BonusAt_Day, 1);
    EXPECT_EQ(prefs().GetInt(DBM::kPreviousBonusKey, 0), 1);
    EXPECT_EQ(prefs().GetString(DBM::kLastDayTimeKey, ""), std::to_string(start.millis));
    Advance(0.9);
    EXPECT_FALSE(CalendarUp());
    Advance(0.2);
    ASSERT_TRUE(CalendarUp());
    EXPECT_TRUE(Pressable("DayCollect1"));
    EXPECT_FALSE(Active("DayCollect2"));
    ASSERT_TRUE(UiFocus::For(engine).focused());
    EXPECT_EQ(UiFocus::For(engine).focused()->gameObject().name(), "DayCollect1");
    EXPECT_EQ(TextOf("DayCoins1"), "100 COINS");
    EXPECT_EQ(TextOf("DayCoins7"), "1500 COINS");
    EXPECT_TRUE(Active("DayTomorrow2"));
    EXPECT_EQ(ImageOf("DaySlot1").sprite, "DayToday");
    EXPECT_EQ(prefs().GetInt(DBM::kDailyBonusButtonKey, 0), 1);
    EXPECT_TRUE(Pulsing());
    EXPECT_FALSE(Active("DailyBonusTime"));

    Press("DayCollect1");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 100);
    EXPECT_EQ(TextOf("MenuCoinsText"), "100");
    EXPECT_EQ(prefs().GetInt(DBM::kDayNumberKey, 0), 1);
    EXPECT_EQ(prefs().GetString(DBM::kBonusTakenKey, ""), "true");
    EXPECT_EQ(prefs().GetInt(DBM::kDailyBonusButtonKey, 1), 0);
    EXPECT_FALSE(Active("DayCollect1"));  // at once: no second press in the same frame
    // Reopened from the menu button, the next slot's button shows until the next frame;
    // a press on it pays nothing, and the collected day is not offered again.
    Press("DailyBonusBtn");
    EXPECT_FALSE(Active("DayCollect1"));
    Press("DayCollect2");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 100);
    engine.Frame(kFrame);
    EXPECT_FALSE(Active("DayCollect1"));
    EXPECT_FALSE(Pulsing());
    EXPECT_TRUE(Active("DailyBonusTime"));
    EXPECT_EQ(ImageOf("DaySlot1").sprite, "DayClaimed");
}

TEST_F(DailyBonusTest, TheCountdownRunsToTheNextLocalMidnight) {
    const struct {
        DateTime at;
        const char* text;
    } cases[] = {{DateTime::FromCivil(2026, 3, 10, 10, 0, 1), "13:59:59"},
                 {DateTime::FromCivil(2026, 3, 10, 23, 59, 59), "00:00:01"},
                 {DateTime::FromCivil(2026, 3, 11, 0, 0, 0), "24:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(DailyBonusMenuManager::TimeToMidnight(c.at), c.text);
}

TEST_F(DailyBonusTest, ANewDayComesADayAfterTheLastOfferOrCollectAndOnlyOneDayAtATime) {
    // Collected: 23 h later nothing, 25 h later day 2.
    RunAt(0);
    Advance(1.2);
    Press("DayCollect1");
    RunAt(23);
    EXPECT_EQ(bonus().BonusAt_Day, 0);
    Advance(1.5);
    EXPECT_FALSE(CalendarUp());
    EXPECT_FALSE(Pulsing());
    EXPECT_TRUE(Active("DailyBonusTime"));
    RunAt(25);
    EXPECT_EQ(bonus().BonusAt_Day, 2);
    EXPECT_EQ(prefs().GetInt(DBM::kPreviousBonusKey, 0), 2);
    Advance(1.2);
    ASSERT_TRUE(CalendarUp());
    EXPECT_TRUE(Active("DayTick1"));
    Press("DayCollect2");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 100 + 200);
    EXPECT_EQ(prefs().GetInt(DBM::kDayNumberKey, 0), 2);

    // Offered and left: 2 h later the same day again, 30 h later the next, the missed one
    // never paid.
    prefs().DeleteAll();
    prefs().SetString("Is_WelComeRewardTakenA", "true");
    RunAt(0);
    RunAt(2);
    EXPECT_EQ(bonus().BonusAt_Day, 1);
    RunAt(30);
    EXPECT_EQ(bonus().BonusAt_Day, 2);
    RunAt(200);  // a long absence moves the calendar on by one day only
    EXPECT_EQ(bonus().BonusAt_Day, 3);
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 0);
}

TEST_F(DailyBonusTest, TheTenthDayUsesTheLastSlotAndPaysTheLastReward) {
    prefs().SetInt(DBM::kPreviousBonusKey, 9);
    prefs().SetInt(DBM::kDayNumberKey, 7);
    prefs().SetString(DBM::kBonusTakenKey, "true");
    prefs().SetString(DBM::kLastDayTimeKey, std::to_string(start.AddSeconds(-25 * 3600.0).millis));
    RunAt(0);
    EXPECT_EQ(bonus().BonusAt_Day, 10);
    Advance(1.2);
    ASSERT_TRUE(CalendarUp());
    EXPECT_TRUE(Pressable("DayCollectMore"));
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Active("DayCollect" + std::to_string(day)));
    EXPECT_TRUE(Active("DayTick6"));
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Active("DayTomorrow" + std::to_string(day)));
    Press("DayCollectMore");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 1500);
    EXPECT_EQ(prefs().GetInt(DBM::kDayNumberKey, 0), 8);
}

TEST_F(DailyBonusTest, TheDoublingOfferStandsForEightSecondsAndPaysTheDayAgain) {
    RunAt(0);
    Advance(1.2);
    Press("DayCollect1");
    EXPECT_TRUE(StaticVariables::_onClaimButtonClick);
    EXPECT_TRUE(Active("PopUp_2XDailyBonus"));
    engine.Frame(kFrame);  // the doubling panel follows the claim from the next frame
    EXPECT_TRUE(Pressable("Btn_2XDailyBonus"));
    Advance(5);
    bonus().VideoSuccess2XDailyBonus();
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 200);
    EXPECT_FALSE(StaticVariables::_onClaimButtonClick);
    EXPECT_FALSE(Active("Btn_2XDailyBonus"));
    Advance(0.5);
    EXPECT_FALSE(Active("PopUp_2XDailyBonus"));

    // Without a video the offer is gone after 8 s.
    prefs().DeleteAll();
    prefs().SetString("Is_WelComeRewardTakenA", "true");
    RunAt(0);
    Advance(1.2);
    Press("DayCollect1");
    Advance(7.8);
    EXPECT_TRUE(StaticVariables::_onClaimButtonClick);
    EXPECT_TRUE(Active("PopUp_2XDailyBonus"));
    Advance(0.4);
    EXPECT_FALSE(StaticVariables::_onClaimButtonClick);
    EXPECT_FALSE(Active("PopUp_2XDailyBonus"));
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 100);
}

TEST_F(DailyBonusTest, TheCalendarPopsUpAtMostOncePerRunHoweverOftenTheMenuLoads) {
    RunAt(0);
    Advance(1.2);
    EXPECT_TRUE(CalendarUp());
    // The same run, a day on: the day is offered, the button pulses, nothing pops up.
    engine.localClock().Set(start.AddSeconds(25 * 3600.0));
    Open();
    EXPECT_EQ(bonus().BonusAt_Day, 2);
    Advance(2);
    EXPECT_FALSE(CalendarUp());
    EXPECT_TRUE(Pulsing());
    Press("DailyBonusBtn");
    EXPECT_TRUE(CalendarUp());
    EXPECT_TRUE(Pressable("DayCollect2"));
    // The next run pops it up again.
    engine.localClock().Advance(3600.0);
    StaticVariables::ResetRunState();
    Open();
    Advance(1.2);
    EXPECT_TRUE(CalendarUp());
}

}  // namespace
}  // namespace sw::game
