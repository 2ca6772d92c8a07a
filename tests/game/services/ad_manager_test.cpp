/*
 * Checks how the ad manager turns game actions and page changes into interstitials, rewarded
 * videos, banners, analytics lines and prompts. Build sets the manager's flags and rotations,
 * PrimeRotations moves the turn index on from -1, and RunActions, ShowAd or a scene load then
 * takes turns. The index AdIndexAtRAdsList shows whether a turn was used, while the fake network's
 * counters show whether an ad came of it. Turns that find no ad or come too early are recognised
 * by their log lines.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/play/in_game_ui_handler.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/texture.hpp"
#include "tests/support/ad_fixture.hpp"

namespace sw::game {
namespace {

using AdManagerTest = test::AdFixture;
using Slots = std::vector<Ad_Type>;

// Takes `turns` interstitial turns through the Menu_Play action, closing whatever shows;
// one letter per turn: S shown, - nothing.
std::string TakeTurns(test::AdFixture& f, int turns) {
    std::string pattern;
    for (int i = 0; i < turns; ++i) {
        // Compared with the count after the turn, because the running total alone cannot tell
        // which turn showed something.
        const int shownBefore = f.net->counts().interstitialsShown;
        f.ads->RunActions(Actiontype::Menu_Play, 1, 0);
        f.Frames();
        pattern += f.net->counts().interstitialsShown > shownBefore ? 'S' : '-';
        // The close is what makes the manager preload again, so without it the next IronSource
        // turn would have no ad. A turn marked '-' leaves no screen, hence the test.
        if (f.net->screen()) f.net->CloseAd();
        f.Frames();
    }
    return pattern;
}

// The rotation is left as created: three slots, of which one is IronSource. Six turns go round it
// twice, so the network is asked 2 times and the other 4 turns log that no ads are activated.
TEST_F(AdManagerTest, TheCreationRotationNeverPreloadsSoItsServedSlotFindsNothing) {
    Build([](AdManager& m) {
        m.Menu_Play = true;
        m.AdDelay = 0;
    });
    ads->PrimeRotations();
    std::vector<int> indices;
    for (int i = 0; i < 6; ++i) {
        // Recorded before the turn, because taking the turn moves the index on; the list therefore
        // holds the slot that each turn served.
        indices.push_back(ads->AdIndexAtRAdsList);
        TakeTurns(*this, 1);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(net->counts().interstitialLoads, 0)
        << "priming lands on Admob, and nothing ever closes";
    EXPECT_EQ(Count("ad is-interstitial-ready false"), 2)
        << "only the IronSource turns ask the network";
    EXPECT_EQ(Logged("----------- Ads Not Activated"), 4);
}

TEST_F(AdManagerTest, AnIronSourceOnlyRotationPreloadsAtPrimingAndAfterEveryClose) {
    Build([](AdManager& m) {
        m.RotationAdsList = {Ad_Type::IronSource};
        m.Menu_Play = true;
        m.AdDelay = 0;
    });
    ads->PrimeRotations();
    EXPECT_EQ(net->counts().interstitialLoads, 1);
    EXPECT_EQ(TakeTurns(*this, 3), "SSS");
    // One load at priming and one after each of the three closes: 1 + 3 = 4.
    EXPECT_EQ(net->counts().interstitialLoads, 4);
}

// With a delay of 30 seconds the first turn shows, and the second, a few frames later, is refused
// with a log line. The refused turn does not spend the loaded ad, so after 30 * 60 = 1800 frames
// the next turn can show it.
TEST_F(AdManagerTest, ATurnWithinTheAdDelayWaitsWithoutUsingItUp) {
    Build([](AdManager& m) {
        m.RotationAdsList = {Ad_Type::IronSource};
        m.Menu_Play = true;
        m.AdDelay = 30;
    });
    ads->PrimeRotations();
    EXPECT_EQ(TakeTurns(*this, 2), "S-");
    EXPECT_EQ(Logged("------- Wait for addelay or Ads Not Activated"), 1);
    Frames(30 * 60);
    EXPECT_EQ(TakeTurns(*this, 1), "S");
}

// The two kinds of request differ before priming: an interstitial turn is dropped with a log line,
// while a video request leaves its callback stored in RewardSuccessEvent.
TEST_F(AdManagerTest, BeforePrimingTurnsOnlyLogAndVideoRequestsOnlyWait) {
    Build([](AdManager& m) {
        m.RotationVideoAdsList = {Ad_Type::IronSource};
        m.Launch_Ad = true;
    });
    ads->ShowAd();
    EXPECT_EQ(Logged("------- Wait for addelay or Ads Not Activated"), 1);
    // -1 means not primed yet; a refused turn must leave it alone.
    EXPECT_EQ(ads->AdIndexAtRAdsList, -1);

    std::vector<bool> heard;
    ads->ShowRewardVideoWithCallback([&](bool r) { heard.push_back(r); });
    EXPECT_EQ(net->counts().videoShows, 0);
    // The pending callback is answered by the next video that closes.
    ads->PrimeRotations();
    // Hands the stored callback back in, so this one video answers the earlier request. `heard`
    // must then hold exactly one entry, and the field must be empty again.
    ads->ShowRewardVideoWithCallback(ads->RewardSuccessEvent);
    net->FinishVideo();
    net->CloseAd();
    Frames();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(ads->RewardSuccessEvent);
}

// There is room for a single pending callback, so the second request replaces the first. Counters
// are used instead of flags so that a callback run twice would show up too.
TEST_F(AdManagerTest, OfTwoVideoRequestsBeforeAnyCloseOnlyTheSecondIsAnswered) {
    Build([](AdManager& m) { m.RotationVideoAdsList = {Ad_Type::IronSource}; });
    ads->PrimeRotations();
    int first = 0, second = 0;
    ads->ShowRewardVideoWithCallback([&](bool) { ++first; });
    ads->ShowRewardVideoWithCallback([&](bool) { ++second; });
    net->FinishVideo();
    net->CloseAd();
    Frames();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A second close (another video later) calls nothing: the callback was used up.
    ads->VideoWatchedSuccessfully(true);
    EXPECT_EQ(second, 1);
}

// Levels up to 10 report under their own number and higher ones under a shared band. The table
// takes both ends of a band, for instance 11 and 15 for LevelWin_10_15, since an edge is where a
// changed comparison would show first.
TEST_F(AdManagerTest, LevelWinAndFailSendTheirFunnelEvents) {
    Build();
    struct Case {
        int level;
        const char* event;
    };
    for (const Case& c :
         {Case{7, "LevelWin_7"}, Case{10, "LevelWin_10"}, Case{11, "LevelWin_10_15"},
          Case{15, "LevelWin_10_15"}, Case{16, "LevelWin_15_20"}, Case{20, "LevelWin_15_20"},
          Case{21, "LevelWin_30+"}, Case{22, "LevelWin_21_30"}, Case{30, "LevelWin_21_30"},
          Case{31, "LevelWin_30+"}}) {
        // Levels such as 11 and 15 send the same event, so the count of 1 holds only if the trace
        // is emptied for each level.
        trace.clear();
        ads->RunActions(Actiontype::Lvl_Win, c.level, 0);
        EXPECT_EQ(Count(std::string("analytics ") + c.event + " Success="), 1)
            << "level " << c.level;
    }
    trace.clear();
    ads->RunActions(Actiontype::Lvl_Fail, 20, 0);
    ads->RunActions(Actiontype::Lvl_Fail, 21, 0);
    EXPECT_EQ(Count("analytics LevelFail_20 Fail="), 1);
    // Counts lines for any level: 20 sends its event and 21 sends none, so the total stays at 1.
    EXPECT_EQ(std::count_if(
                  trace.begin(), trace.end(),
                  [](const std::string& l) { return l.find("LevelFail_") != std::string::npos; }),
              1);
}

// The turn index serves as the measure, as it moves even when a slot has no ad to show. It stays
// at 0 for a win without a HUD or with VideoReward_2x set, goes to 1 for an ordinary win, and the
// two fails take it through 2 back to 0 in the three-slot rotation.
TEST_F(AdManagerTest,
       TheWinTurnIsSkippedAfterTheDoubleCoinsVideoAndFailTurnsDoNotDependOnTheLevel) {
    Build([](AdManager& m) {
        m.Lvl_Win = true;
        m.Lvl_Fail = true;
        m.AdDelay = 0;
    });
    ads->PrimeRotations();
    ads->RunActions(Actiontype::Lvl_Win, 3, 0);
    EXPECT_EQ(ads->AdIndexAtRAdsList, 0) << "no HUD, no win turn";

    auto* hud = engine.CreateObject("HUD")->AddComponent<InGameUIHandler>();
    Frames();
    hud->VideoReward_2x = true;
    ads->RunActions(Actiontype::Lvl_Win, 3, 0);
    EXPECT_EQ(ads->AdIndexAtRAdsList, 0);
    hud->VideoReward_2x = false;
    ads->RunActions(Actiontype::Lvl_Win, 3, 0);
    EXPECT_EQ(ads->AdIndexAtRAdsList, 1);

    ads->RunActions(Actiontype::Lvl_Fail, 20, 0);
    ads->RunActions(Actiontype::Lvl_Fail, 21, 0);
    EXPECT_EQ(ads->AdIndexAtRAdsList, 0) << "both fails took a turn";
}

// Launch_Ad clears itself when its turn is taken, so only the first of the three loads uses one.
// Three turns would bring the index of a three-slot rotation back to 0, which is why a final 1
// proves a single turn.
TEST_F(AdManagerTest, TheLaunchTurnIsTakenOnceWhenTheFirstSceneArrives) {
    engine.scenes().Register("Boot", 0, [](Engine&) {});
    engine.scenes().Register("Menu", 1, [](Engine&) {});
    auto page = engine.CreateObject("LoadingPage");
    // Keeps the page across the scene loads, so that the manager is what hides it and the test can
    // still ask for its state.
    engine.DontDestroyOnLoad(page);
    Build([&](AdManager& m) {
        m.Launch_Ad = true;
        m.AdDelay = 0;
        m.LoadingPage = Ref<GameObject>(page);
    });
    EXPECT_TRUE(page->activeSelf());
    ads->PrimeRotations();
    for (int i = 0; i < 3; ++i) {
        engine.scenes().LoadScene(1);
        Frames();
    }
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(ads->AdIndexAtRAdsList, 1) << "one launch turn in the run";
    EXPECT_FALSE(ads->Launch_Ad);
}

TEST_F(AdManagerTest, PagesShowOrHideTheBannerAndLoadingAlwaysHidesIt) {
    Build([](AdManager& m) {
        m.BannerAd_Menu = true;
        m.BannerAd_InGame = false;
        m.BannerAd_LCPage = true;
    });
    ads->RunActions(PageType::Menu, 1, 0);
    Frames();
    EXPECT_FALSE(net->banner().visible) << "the first page only asks for a banner";
    // The banner has loaded during the frames above, so the same page now shows it at once, with
    // no further frames needed.
    ads->RunActions(PageType::Menu, 1, 0);
    EXPECT_TRUE(net->banner().visible);
    ads->RunActions(PageType::InGame, 1, 0);
    EXPECT_FALSE(net->banner().visible);
    ads->RunActions(PageType::LCPage, 4, 0);
    EXPECT_TRUE(net->banner().visible);

    // Every flag on: the loading screen still hides it.
    ads->BannerAd_Menu = ads->BannerAd_WorldSelection = ads->BannerAd_LvlSelection =
        ads->BannerAd_Upgrade = ads->BannerAd_InGame = ads->BannerAd_LFPage = ads->BannerAd_Pause =
            ads->BannerAd_Settings = true;
    // BannerAd_LCPage is absent from the assignment above because Build already turned it on.
    ads->RunActions(PageType::Loading, 1, 0);
    EXPECT_FALSE(net->banner().visible);
}

// A visit without a picture must not use up the single showing: IsMenuAdShown stays false until
// the page really opens, and from then on blocks later visits.
TEST_F(AdManagerTest, TheMenuCrossPromotionOpensOnceAndOnlyAfterItsImage) {
    int opened = 0;
    AdManager::OpenMenuAdPage = [&] { ++opened; };
    Build([](AdManager& m) { m.Menu_CrossPromotion_Ad = true; });
    ads->RunActions(PageType::Menu, 1, 0);
    EXPECT_EQ(opened, 0) << "no image downloaded yet";
    EXPECT_FALSE(ads->IsMenuAdShown);
    // Set by hand in place of a download; the manager only needs a texture to be present.
    ads->MenuAdTexture = std::make_shared<Texture>("menuAd", 4, 4);
    ads->RunActions(PageType::Menu, 1, 0);
    ads->RunActions(PageType::Menu, 1, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ads->IsMenuAdShown);
}

// The prompt needs a listed level, a connection and no earlier rating. The first case meets all
// three and each other case breaks one: level 4 is not listed, the next is offline, and the last
// is already rated.
TEST_F(AdManagerTest, TheRatePromptOpensAfterListedLevelsOnlineAndUnrated) {
    int opened = 0;
    AdManager::OpenRatePage = [&] { ++opened; };
    Build([](AdManager& m) { m.RatingPopInLevels = {3, 8}; });
    struct Case {
        int level;
        bool online;
        const char* rated;
        int opens;
    };
    for (const Case& c : {Case{3, true, "false", 1}, Case{4, true, "false", 0},
                          Case{8, false, "false", 0}, Case{8, true, "true", 0}}) {
        opened = 0;
        DeviceOf(engine).reachableViaLocalArea = c.online;
        // The rating is stored as the words "true" and "false", not as a number.
        engine.prefs().SetString("IsRated", c.rated);
        // Returns false even in the case where the prompt opens, so the result says nothing about
        // whether it did.
        EXPECT_FALSE(ads->CheckAndDisplayRatePopUp(c.level));
        ads->RunActions(PageType::LCPage, c.level, 0);
        // The direct call and the LCPage action each open the prompt, so a case that qualifies
        // counts 2 and the others 0.
        EXPECT_EQ(opened, 2 * c.opens) << "level " << c.level;
    }
}

// The stored count must be set before Build, which reads it. The manager keeps the value it found,
// 6, and writes back 7 for the next launch.
TEST_F(AdManagerTest, ALaunchIsCountedAndTheToastOnlyLogs) {
    engine.prefs().SetInt("SessionCount", 6);
    Build();
    EXPECT_EQ(ads->SessionCount, 6);
    EXPECT_EQ(engine.prefs().GetInt("SessionCount", 0), 7);
    ads->ShowToast("hello");
    EXPECT_EQ(Logged("ShowToast msg=hello"), 1);
}

}  // namespace
}  // namespace sw::game
