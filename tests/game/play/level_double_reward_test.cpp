// The level-complete page's second chance to double a level's coins: its 2X REWARD button
// opens the doubling pop-up, whose video pays the level's reward once more.
#include <gtest/gtest.h>

#include "game/menus/pop_up_handler.hpp"
#include "platform/ui/button.hpp"
#include "tests/game/play/play_test_world.hpp"
#include "tests/support/fake_ads.hpp"

namespace sw::game {
namespace {

struct LevelDoubleRewardTest : test::PlayWorld {
    sw::test::FakeAds ads;

    /// Level 3 (reward 500) finished with `picked` coins on a balance of 700, its
    /// double-coins offer declined or watched, and the page in.
    void Finish(int picked, bool watchOffer = false) {
        ads = sw::test::FakeAds::WithVideos(engine, GetOutcome().mode);
        prefs().SetInt("SelectedLevel", 3);
        prefs().SetInt("TotalCoins", 700);
        Start();
        hud.coins->collectedCoins = picked;
        ui().LC();
        if (watchOffer) {
            ui().Success_2XLCCoins();
        } else {
            ui().LCPage();
        }
        Advance(3);
    }
    virtual sw::test::VideoOutcome GetOutcome() const { return sw::test::kVideoOutcomes[0]; }
    void Press(const std::string& name) {
        GameObject* o = engine.FindIncludingInactive(name);
        ASSERT_TRUE(o) << name;
        ASSERT_TRUE(o->GetComponent<Button>()->Click()) << name << " could not be pressed";
    }
    int Balance() { return prefs().GetInt("TotalCoins", 0); }
};

struct LevelDoubleRewardVideo : LevelDoubleRewardTest,
                                ::testing::WithParamInterface<sw::test::VideoOutcome> {
    sw::test::VideoOutcome GetOutcome() const override { return GetParam(); }
};

TEST_P(LevelDoubleRewardVideo, PaysTheLevelsRewardOnceForAWatchedVideoOnly) {
    const bool pays = GetParam().pays;
    Finish(7);
    ASSERT_EQ(Balance(), 700 + 500 + 7);
    ASSERT_TRUE(Active("BTnDoubleReward"));
    Press("BTnDoubleReward");
    EXPECT_TRUE(Active("PopUp_2XLCReward"));
    Advance(0.5);
    Press("Btn_2XLCReward");
    engine.Frame(kFrame);
    ads.Answer(GetParam());
    engine.Frame(kFrame);
    EXPECT_EQ(Balance(), 700 + 500 + 7 + (pays ? 500 : 0));
    if (pays) {
        EXPECT_EQ(TextOf("TxtTotalScoreLC"), "1014");
        EXPECT_FALSE(Active("DoubleRewardHolder"));
        // The same success heard again, or a second video asked for before the first
        // closed, pays nothing more.
        ads.ads->VideoWatchedSuccessfully(true);
        PopUpHandler::myScript()->VideoSuccess2XLCReward();
        EXPECT_EQ(Balance(), 700 + 500 + 7 + 500);
        Advance(0.3);
        EXPECT_FALSE(Active("PopUp_2XLCReward"));
        EXPECT_FALSE(Active("PopUp_AlphaBG"));
    } else {
        EXPECT_TRUE(Active("BTnDoubleReward")) << "still on offer";
        EXPECT_TRUE(Active("PopUp_2XLCReward"));
        Advance(3);
        Press("Btn_2XLCRewardClose");
        Advance(0.3);
        EXPECT_FALSE(Active("PopUp_2XLCReward"));
        EXPECT_FALSE(Active("PopUp_AlphaBG"));
        EXPECT_EQ(Balance(), 700 + 500 + 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelDoubleRewardVideo,
                         ::testing::ValuesIn(sw::test::kVideoOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDoubleRewardTest, CoinsDoubledOnTheOfferAreNotOfferedForDoublingAgain) {
    Finish(7, true);
    EXPECT_EQ(Balance(), 700 + 500 + 2 * (500 + 7));
    EXPECT_FALSE(Active("BTnDoubleReward"));
    // Even a success that arrives anyway pays nothing.
    PopUpHandler::myScript()->VideoSuccess2XLCReward();
    EXPECT_EQ(Balance(), 700 + 500 + 2 * (500 + 7));
}

}  // namespace
}  // namespace sw::game
