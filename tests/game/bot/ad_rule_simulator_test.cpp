/*
 * Tests how remote ad rules reach the AdManager and what whole simulated sessions make of them.
 * ApplyRules turns JSON texts, keyed by remote name, into fields of the manager, and throws an
 * error naming the key or slot at fault. Run plays a number of sessions under such rules and
 * returns a report, whose counts are checked against each other instead of against fixed totals,
 * so the tests hold whatever number of levels the simulated players win.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/bot/ad_rule_simulator.hpp"
#include "game/services/ad_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw::game {
namespace {

using Remote = std::map<std::string, std::string>;

// Rules for an interstitial after each win and each failure, plus a banner on the level-complete
// page. One switch is a JSON boolean and the other the text "true", since both forms are accepted.
// The order "1" is a rotation with IronSource as its only slot.
Remote EveryWin() {
    return {{"Interstitial_Ads", R"({"Lvl_Win": true, "Lvl_Fail": "true"})"},
            {"Banner_Ads", R"({"LCPage": true})"},
            {"Interstitial_AdTypes", R"({"Ads_Order": "1"})"},
            {"Rewarded_AdTypes", R"({"Ads_Order": "1"})"}};
}

// The stderr switch is global to the log, so it is turned back on after each test.
struct Quiet : ::testing::Test {
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }
};
using AdRuleSimulatorTest = Quiet;

TEST_F(AdRuleSimulatorTest, RulesReachTheSchedulerAndABadValueNamesItsKey) {
    Engine engine;
    auto* ads = engine.CreateObject("Ads")->AddComponent<AdManager>();
    AdRuleSimulator::ApplyRules({{"Interstitial_Ads", R"({"Lvl_Win": true, "Pause_Home": "true"})"},
                                 {"Banner_Ads", R"({"Menu": true, "LFPage": false})"},
                                 {"Interstitial_AdTypes", R"({"Ads_Order": "1_0_2"})"}},
                                *ads);
    EXPECT_TRUE(ads->Lvl_Win);
    EXPECT_TRUE(ads->Pause_Home);
    EXPECT_FALSE(ads->Lvl_Fail) << "an absent member reads as false";
    EXPECT_TRUE(ads->BannerAd_Menu);
    // The order text is split at the underscores and keeps its sequence: 1 is IronSource, 0 is
    // Admob and 2 is EngineAds.
    EXPECT_EQ(ads->RotationAdsList,
              (std::vector<Ad_Type>{Ad_Type::IronSource, Ad_Type::Admob, Ad_Type::EngineAds}));

    struct Case {
        Remote remote;
        const char* message;
    };
    // The three cases are a value that is not an object, a slot number outside the range, and an
    // object without the needed member.
    for (const Case& c :
         {Case{{{"Banner_Ads", "[1]"}}, "remote key \"Banner_Ads\""},
          Case{{{"Rewarded_AdTypes", R"({"Ads_Order": "1_7"})"}}, "slot \"7\" is not 0..3"},
          Case{{{"Interstitial_AdTypes", "{}"}}, "no text member \"Ads_Order\""}}) {
        try {
            AdRuleSimulator::ApplyRules(c.remote, *ads);
            // Reached only if ApplyRules returned without throwing, which would mean the bad value
            // was accepted.
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    engine.DestroyAll();
}

TEST_F(AdRuleSimulatorTest, EveryWinTakesATurnUnlessTheDoubleCoinsVideoPaid) {
    AdSimulationDef def;
    def.sessions = 6;
    const AdSimulationReport a = AdRuleSimulator::Run(def, EveryWin());
    const auto& win = a.actions.at("Lvl_Win");
    const auto& fail = a.actions.at("Lvl_Fail");
    EXPECT_EQ(win.reports, a.levelsWon);
    // A win whose double-coins video was paid out takes no interstitial turn: 10 wins with 3 such
    // videos would leave 7 turns.
    EXPECT_EQ(win.turns, win.reports - a.offers.at("DoubleCoins").rewarded);
    EXPECT_EQ(win.shown, win.turns) << "an IronSource-only rotation preloads after every close";
    EXPECT_EQ(fail.shown, fail.turns);
    EXPECT_EQ(a.interstitialsShown, win.shown + fail.shown);
    EXPECT_EQ(a.pages.at("LCPage").bannerShown, a.pages.at("LCPage").visits - a.sessions)
        << "each run's first level-complete page only asks for the banner";
    EXPECT_GT(a.AdsPerMinute(), 0.0);

    // Same seed, same players; another seed, other players.
    EXPECT_EQ(AdRuleSimulator::Run(def, EveryWin()).Json(), a.Json());
    // Only the seed changes between the two runs, so a difference in the report comes from the
    // simulated players and not from the rules.
    def.seed = 2;
    EXPECT_NE(AdRuleSimulator::Run(def, EveryWin()).Json(), a.Json());
}

TEST_F(AdRuleSimulatorTest, WithTheDeployedOrderOnlyTheLaunchInterstitialEverLoads) {
    // The deployed rotation 1_0_1_2 preloads at priming and after a close for the slot of
    // the next turn, which is Admob after the launch turn: nothing loads again that run.
    AdSimulationDef def;
    def.sessions = 5;
    Remote remote = EveryWin();
    remote["Interstitial_Ads"] = R"({"Launch_Ad": true, "Lvl_Win": true, "Lvl_Fail": true})";
    remote["Interstitial_AdTypes"] = R"({"Ads_Order": "1_0_1_2"})";
    const AdSimulationReport r = AdRuleSimulator::Run(def, remote);
    // Each session has one launch, so this count equals the number of sessions, and the total
    // below being the same shows that no other action got an interstitial.
    EXPECT_EQ(r.actions.at("Launch_Ad").shown, def.sessions);
    EXPECT_EQ(r.interstitialsShown, def.sessions);
    // Makes sure turns were really taken after levels; without it the test would also pass if no
    // level had asked for an ad.
    EXPECT_GT(r.actions.at("Lvl_Win").turns + r.actions.at("Lvl_Fail").turns, 0);
}

}  // namespace
}  // namespace sw::game
