// The menu's rewarded-video buttons on a scripted ad network: a watched video pays, a
// skipped, unfilled or unrewarded one pays nothing, and no video pays twice.
#include <gtest/gtest.h>

#include "game/menus/daily_bonus_manager.hpp"
#include "game/menus/daily_bonus_menu_manager.hpp"
#include "game/menus/pop_up_handler.hpp"
#include "game/menus/upgrade_vechicle.hpp"
#include "game/services/play_services_handler.hpp"
#include "platform/services/fake_game_services.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "tests/game/menus/menu_test_scene.hpp"
#include "tests/support/fake_ads.hpp"

namespace sw::game {
namespace {

struct RewardVideoTest : test::MenuScene, ::testing::WithParamInterface<sw::test::VideoOutcome> {
    sw::test::FakeAds ads;

    void SetUp() override {
        MenuScene::SetUp();
        engine.localClock().Set(DateTime::FromCivil(2026, 3, 10, 10, 0, 0));
        engine.SetService<RemoteConfigService>(
            std::make_shared<FakeRemoteConfig>(engine, FakeRemoteConfig::Outcome::Pending, 1e9));
        ads = sw::test::FakeAds::WithVideos(engine, GetParam().mode);
    }
    /// Presses a video button and answers the video as the case says.
    void PressVideo(const std::string& button) {
        const int shown = ads.net->counts().videosShown;
        Press(button);
        engine.Frame(kFrame);
        EXPECT_EQ(ads.net->counts().videosShown - shown,
                  GetParam().mode == FakeAdNetwork::Mode::NoFill ? 0 : 1)
            << button;
        ads.Answer(GetParam());
        engine.Frame(kFrame);
    }
    /// A watched video's close heard once more, as a network that reports twice would.
    void ReportAgain() {
        if (!GetParam().pays) return;
        ads.ads->VideoWatchedSuccessfully(true);
        engine.Frame(kFrame);
    }
    std::string VideoCounts() { return prefs().GetString(UpgradeVechicle::CarVideosCountPref, ""); }
};

TEST_P(RewardVideoTest, TheWelcomeAndDailyDoublingOffersPayOnlyForAWatchedVideo) {
    const bool pays = GetParam().pays;
    Open();
    Press("Btn_WelComeCollect");
    Advance(0.5);
    PressVideo("Btn_WC2XVideo");
    ReportAgain();
    if (!pays) {
        EXPECT_TRUE(Active("PopUp_WelComeReward2")) << "the offer stands";
        Advance(3);
        Press("Btn_WC2XClose");
    }
    // Either way the player goes on to the daily bonus.
    Advance(1.5);
    ASSERT_TRUE(Active("DailyRewardPannel"));
    Advance(16);  // the welcome's coins are counted in one a frame
    EXPECT_EQ(StaticVariables::_iTotalCoins(), pays ? 2000 : 1000);
    EXPECT_FALSE(Active("PopUp_WelComeReward2"));

    const int before = StaticVariables::_iTotalCoins();
    Press("DayCollect1");
    EXPECT_EQ(StaticVariables::_iTotalCoins(), before + 100);
    engine.Frame(kFrame);
    ASSERT_TRUE(Active("TwoxVideoPanel"));
    PressVideo("Btn_2XDailyBonus");
    ReportAgain();
    EXPECT_EQ(StaticVariables::_iTotalCoins(), before + (pays ? 200 : 100));
    if (pays) {
        // A second doubling of the same collect, asked for before the panel went, pays
        // nothing more.
        DailyBonusManager::myScript->VideoSuccess2XDailyBonus();
        EXPECT_EQ(StaticVariables::_iTotalCoins(), before + 200);
        engine.Frame(kFrame);
        EXPECT_FALSE(Active("TwoxVideoPanel"));
    }
    Advance(8.3);  // the claim's 8 s, and the pop-up's shrinking away
    EXPECT_FALSE(Active("TwoxVideoPanel")) << "the doubling panel is gone with the claim";
    EXPECT_FALSE(Active("PopUp_2XDailyBonus"));
}

TEST_P(RewardVideoTest, TheGarageVideoButtonCountsOneVideoForTheVehicleShown) {
    SeedWelcomedPlayer();
    StaticVariables::_iSelectedVechicle(0);
    Open();
    menu().Menu_Action("Garage");
    Press("GarageNextBtn");
    ASSERT_EQ(UpgradeVechicle::Instance->CurrentCarIndex, 1);
    PressVideo("GarageVideoBtn");
    ReportAgain();
    EXPECT_EQ(VideoCounts(), GetParam().pays ? "0204056789000" : "0304056789000");
    EXPECT_EQ(TextOf("GarageVideoBtnLabel"), UpgradeVechicle::VideoText(GetParam().pays ? 2 : 3));

    // A video asked for on one vehicle and ended after the player moved on counts for none.
    if (GetParam().mode == FakeAdNetwork::Mode::NoFill) return;
    Press("GarageVideoBtn");
    engine.Frame(kFrame);
    Press("GarageNextBtn");
    ads.Watch();
    engine.Frame(kFrame);
    EXPECT_EQ(VideoCounts(), GetParam().pays ? "0204056789000" : "0304056789000");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardVideoTest, ::testing::ValuesIn(sw::test::kVideoOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

// The calendar panel's achievements and leaderboard buttons open the game services' views
// through the ad scheduler, so without one they open nothing.
using ServiceButtonsTest = test::MenuScene;

TEST_F(ServiceButtonsTest, TheDailyBonusPanelsButtonsOpenTheServicesViewsThroughTheAdScheduler) {
    auto services = std::make_shared<FakeGameServices>(engine.mainThread());
    services->SetAuthenticated(true);
    engine.SetService<GameServicesClient>(services);
    engine.SetService<RemoteConfigService>(
        std::make_shared<FakeRemoteConfig>(engine, FakeRemoteConfig::Outcome::Pending, 1e9));
    GameObject* holder = engine.CreateObject("PlayServices");
    engine.DontDestroyOnLoad(holder);
    holder->AddComponent<PlayServicesHandler>();
    SeedWelcomedPlayer();
    Open();
    DailyBonusMenuManager& panel = *DailyBonusMenuManager::_instance;
    panel.AchivementButtonPressed();
    panel.LeaderBoardPressed();
    EXPECT_EQ(services->achievementViewsShown() + services->leaderboardViewsShown(), 0);

    sw::test::FakeAds::WithVideos(engine);
    panel.AchivementButtonPressed();
    panel.LeaderBoardPressed();
    EXPECT_EQ(services->achievementViewsShown(), 1);
    EXPECT_EQ(services->leaderboardViewsShown(), 1);
}

}  // namespace
}  // namespace sw::game
