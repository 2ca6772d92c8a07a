/*
 * Tests the star page, which asks for a rating and stores the answer, and the counted panel that
 * leads to it. Both are built on a bare engine without the menu scene, with a recorder in place of
 * the URL opener. Presses go through the real buttons, and the outcome is read from active
 * objects, the prefs and the recorded links. The pages are reached through static instances, which
 * are there once SetUp() has built them.
 */
#include "game/menus/rate_page_handler.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/menus/rate_us_manager.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/services/ad_manager.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/button.hpp"

namespace sw::game {
namespace {

// The rate pages as the gameplay scene builds them, on their own.
struct RatePages : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();

    void SetUp() override {
        StaticVariables::ResetRunState();
        engine.SetService<UrlOpener>(urls);
        Engine::Batch batch(engine);
        MenuBuilder b{engine, engine.CreateObject("Holder")};
        BuildRatePages(b);
    }
    void TearDown() override {
        engine.DestroyAll();
        StaticVariables::ResetRunState();
    }
    void Advance(double seconds) {
        // The added 0.5 rounds to the nearest frame: 0.1 s is 6 frames even if the division comes
        // out just under 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
    }
    RatePageHandler& page() { return *RatePageHandler::Instance; }
    bool Active(const std::string& name) {
        GameObject* o = engine.FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    std::vector<bool> Filled() {
        std::vector<bool> filled;
        // activeSelf reads the star's own switch, so a hidden page does not make filled stars look
        // empty.
        for (const auto& star : page().FillStars) filled.push_back(star.Get()->activeSelf());
        return filled;
    }
    void Press(const std::string& name) {
        ASSERT_TRUE(engine.FindIncludingInactive(name)->GetComponent<Button>()->Click()) << name;
    }
};

TEST_F(RatePages, StarsFillUpToTheTappedOneAndStayFilledAndTheButtonFollowsTheLastTap) {
    engine.Frame(kFrame);
    EXPECT_FALSE(Active("RatePage"));
    AdManager::OpenRatePage();  // as the scheduler does after a listed level
    EXPECT_TRUE(Active("RatePage"));
    EXPECT_EQ(Filled(), std::vector<bool>(5, false));
    struct Tap {
        int star;
        std::vector<bool> filled;
        bool rateShown;
    };
    // Two stars offer thanks and five offer the store. The second tap on 2 leaves all five filled,
    // yet the button follows that last tap.
    const Tap taps[] = {{2, {true, true, false, false, false}, false},
                        {5, {true, true, true, true, true}, true},
                        {2, {true, true, true, true, true}, false}};
    for (const Tap& tap : taps) {
        Press("RateStar" + std::to_string(tap.star));
        EXPECT_EQ(Filled(), tap.filled) << "after star " << tap.star;
        EXPECT_EQ(Active("RateBtn"), tap.rateShown) << "after star " << tap.star;
        EXPECT_EQ(Active("ThankYouBtn"), !tap.rateShown) << "after star " << tap.star;
    }
    // Tapping stars stores nothing; an answer counts once a button below them is pressed.
    EXPECT_EQ(engine.prefs().GetString("IsRated", "false"), "false");
}

TEST_F(RatePages, FourStarsAndRateStoreTheAnswerAndOpenThisAppsStorePage) {
    engine.Frame(kFrame);
    page().Open();
    // Four is enough for the store button; with two it stays hidden.
    Press("RateStar4");
    Press("RateBtn");
    EXPECT_EQ(engine.prefs().GetString("IsRated", ""), "true");
    ASSERT_EQ(urls->opened().size(), 1u);
    EXPECT_EQ(urls->opened()[0], "https://play.google.com/store/apps/details?id=com.stuntway.game");
    EXPECT_FALSE(Active("RatePage"));
}

TEST_F(RatePages, ThanksStoresTheAnswerButClosingAnyOtherWayAsksAgainLater) {
    engine.Frame(kFrame);
    page().Open();
    Press("RateClose");
    EXPECT_FALSE(Active("RatePage"));
    // No key at all, rather than "false": closing leaves the question open.
    EXPECT_FALSE(engine.prefs().HasKey("IsRated"));
    page().Open();
    Press("RateStar1");
    Press("ThankYouBtn");
    EXPECT_EQ(engine.prefs().GetString("IsRated", ""), "true");
    EXPECT_TRUE(urls->opened().empty());
}

TEST_F(RatePages, ThePanelDropsInFromAboveAndSettlesWhereItBelongsEvenWhenReopenedMidway) {
    engine.Frame(kFrame);
    GameObject* panel = page().PopUp.Get();
    page().Open();
    engine.Frame(kFrame);
    // One frame in, the panel is still more than 500 above its resting height of 0.
    EXPECT_GT(panel->transform().localPosition().y, 500.0f);
    Advance(0.1);
    page().Open();  // reopened mid-drop: starts again from the top, not from where it was
    engine.Frame(kFrame);
    EXPECT_GT(panel->transform().localPosition().y, 500.0f);
    Advance(0.5);
    EXPECT_NEAR(panel->transform().localPosition().y, 0.0f, 1e-3f);
}

TEST_F(RatePages, TheCountedPanelShowsOnEverySecondCompletedLevelOnceADayHasPassed) {
    engine.prefs().SetInt(RateUsManager::kCounterKey, 0);
    engine.Frame(kFrame);
    RateUsManager& counter = *RateUsManager::instance;
    ASSERT_EQ(counter._levelCompleteDisplayCounter, 2);

    // The first day: nothing is counted.
    StaticVariables::daysPassed = 0;
    // The call is refused before the count moves, so the first day's levels do not bring the panel
    // nearer.
    EXPECT_FALSE(counter.DisplayRateUsPannel());
    EXPECT_EQ(engine.prefs().GetInt(RateUsManager::kCounterKey, -1), 0);

    StaticVariables::daysPassed = 1;
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) {
        shown.push_back(counter.DisplayRateUsPannel());
        // Nobody closes the panel between calls, so a call that is not due has to hide it: shown
        // by call 2, gone after call 3.
        EXPECT_EQ(Active("RateUsPannel"), shown.back()) << "call " << i + 1;
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true}));
    // A showing sets the count back to 0, and the sixth call was one.
    EXPECT_EQ(engine.prefs().GetInt(RateUsManager::kCounterKey, -1), 0);

    // The count outlives the scene: one level stored, the next call shows the panel.
    counter.DisplayRateUsPannel();
    // The stored count is now 1. Prefs belong to the engine, which DestroyAll() leaves standing,
    // so the rebuilt manager picks it up and its first call makes 2.
    engine.DestroyAll();
    {
        Engine::Batch batch(engine);
        MenuBuilder b{engine, engine.CreateObject("Holder")};
        BuildRatePages(b);
    }
    engine.Frame(kFrame);
    EXPECT_TRUE(RateUsManager::instance->DisplayRateUsPannel());
    Press("RateUsRate");  // the panel leads to the star page
    EXPECT_FALSE(Active("RateUsPannel"));
    EXPECT_TRUE(Active("RatePage"));
}

}  // namespace
}  // namespace sw::game
