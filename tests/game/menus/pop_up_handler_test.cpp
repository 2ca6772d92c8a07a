/*
 * Follows the menu's reward pop-ups from opening to payout, checking what shows, what the prefs
 * hold and when the coins arrive. The order matters for a new player: welcome, then the offer to
 * double it, then the daily bonus, each waiting for the one before. Time passes through Advance(),
 * so button delays, scale animations and the coin count are tested by how many seconds have run.
 */
#include "game/menus/pop_up_handler.hpp"

#include <gtest/gtest.h>

#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

struct PopUpTest : test::MenuScene {
    PopUpHandler& popUps() { return *PopUpHandler::myScript(); }
    float ScaleOf(const std::string& name) { return Find(name)->transform().localScale().x; }
};

TEST_F(PopUpTest, ANewPlayerIsWelcomedFirstAndTheDailyBonusComesAfterTheOffer) {
    Open();
    EXPECT_TRUE(Active("PopUp_WelComeReward"));
    EXPECT_TRUE(Active("PopUp_AlphaBG"));
    EXPECT_EQ(TextOf("Text_Welcome"),
              "Thank You for Downloading\nStuntway!\nPlease Collect your Welcome Bonus of 1000 !");
    Advance(2);
    EXPECT_FLOAT_EQ(ScaleOf("PopUp_WelComeReward"), 1.0f);
    EXPECT_NEAR(ImageOf("PopUp_AlphaBG").alpha(), PopUpHandler::kBackdropAlpha, 1e-4f);
    EXPECT_FALSE(Active("DailyRewardPannel"));  // the calendar waits for the welcome
    EXPECT_FALSE(prefs().HasKey("PreviousBonusCC"));

    Press("Btn_WelComeCollect");
    EXPECT_EQ(prefs().GetString(PopUpHandler::Is_WelComeRewardTaken, ""), "true");
    EXPECT_TRUE(Active("PopUp_WelComeReward2"));
    EXPECT_EQ(TextOf("Text_WelCome2x"), "More Free Make it Double by Watching Video!!");
    Advance(0.3);
    EXPECT_FALSE(Active("PopUp_WelComeReward"));
    EXPECT_TRUE(Active("PopUp_AlphaBG"));  // the offer keeps the shared backdrop up
    // The offer's close button stays out of reach for its first 3 s.
    Advance(2.5);
    // This is 0.3 + 2.5 = 2.8 s after the collect, still inside the 3 s; the next half second
    // makes it 3.3 s.
    EXPECT_FLOAT_EQ(ScaleOf("Btn_WC2XClose"), 0.0f);
    EXPECT_FALSE(Pressable("Btn_WC2XClose"));
    Advance(0.5);
    EXPECT_FLOAT_EQ(ScaleOf("Btn_WC2XClose"), 1.0f);
    Press("Btn_WC2XClose");
    EXPECT_EQ(prefs().GetInt("PreviousBonusCC", 0), 1);
    Advance(1.2);
    EXPECT_TRUE(Active("DailyRewardPannel"));
    EXPECT_FALSE(Active("PopUp_WelComeReward2"));

    // The welcome's 1000 coins are counted in, one a frame.
    Advance(16);
    // Counting began at the collect press, so the shorter waits above add to these 16 s.
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 1000);
    EXPECT_EQ(TextOf("MenuCoinsText"), "1000");

    // The run's flags go but the prefs stay, and the stored "true" keeps the welcome from
    // returning.
    StaticVariables::ResetRunState();
    Open();
    Advance(0.5);
    EXPECT_FALSE(Active("PopUp_WelComeReward"));
}

TEST_F(PopUpTest, WelcomeCoinsStillBeingCountedAreNotLostWhenTheMenuIsLeft) {
    Open();
    Press("Btn_WelComeCollect");
    Advance(1);
    EXPECT_GT(StaticVariables::_iTotalCoins(), 0);
    EXPECT_LT(StaticVariables::_iTotalCoins(), 1000);
    engine.scenes().LoadScene("LoadingScene");
    engine.Frame(kFrame);
    // The rest is paid in one go as the menu is left.
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 1000);
}

TEST_F(PopUpTest, DoublingALevelThreeRewardAddsFiveHundred) {
    SeedWelcomedPlayer();
    StaticVariables::_iSelectedLevel(3);
    StaticVariables::_iTotalCoins(700);
    Open();
    popUps().PopUp2XLCReward_In();
    EXPECT_TRUE(Active("PopUp_2XLCReward"));
    Advance(1);
    EXPECT_FALSE(Pressable("Btn_2XLCRewardClose"));
    popUps().VideoSuccess2XLCReward();
    // 700 + 500 for level 3; the coins are there at once, unlike the welcome's.
    EXPECT_EQ(StaticVariables::_iTotalCoins(), 1200);
    EXPECT_FLOAT_EQ(ScaleOf("Btn_2XLCRewardClose"), 0.0f);
    Advance(0.3);
    EXPECT_FALSE(Active("PopUp_2XLCReward"));
    // No other pop-up follows, so the backdrop goes as well.
    EXPECT_FALSE(Active("PopUp_AlphaBG"));
}

}  // namespace
}  // namespace sw::game
