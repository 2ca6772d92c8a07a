/*
 * Drives the one-per-game helper, its copy without a duplicate guard, and two small scripts that
 * fade or switch objects, inside a fresh scene per test. The helpers keep their current instance
 * in static members that outlive a scene's engine. Each test therefore ends with DestroyAll, so
 * the next one starts with those records cleared. Changes that wait for the game loop are checked
 * only after frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ui/alpha_script.hpp"
#include "game/ui/set_active_rs.hpp"
#include "game/ui/utility.hpp"
#include "game/ui/utility_rs.hpp"
#include "platform/ui/image.hpp"
#include "tests/game/ui/ui_test_scene.hpp"

namespace sw::game {
namespace {

struct UtilityFixture : ::testing::Test, test::UiScene {};

// Follows the static record through a whole life: claimed by the first object, refused to the
// second, released when the first is destroyed, then free for a third.
TEST_F(UtilityFixture, OnlyTheFirstUtilitySurvivesAndALostOneCanBeReplaced) {
    GameObject* first = engine.CreateObject("Utility");
    auto* kept = first->AddComponent<Utility>();
    EXPECT_TRUE(Utility::Is_Created);
    EXPECT_TRUE(first->persistent());
    EXPECT_EQ(Utility::_myScript, nullptr) << "creation does not record the instance";
    EXPECT_EQ(Utility::myScript(), kept) << "the first read does";
    GameObject* second = engine.CreateObject("Utility2");
    second->AddComponent<Utility>();
    engine.Frame(kFrame);
    // The search covers inactive objects too, so a duplicate that was merely switched off would
    // fail here.
    EXPECT_EQ(engine.FindIncludingInactive("Utility2"), nullptr);
    EXPECT_NE(engine.FindIncludingInactive("Utility"), nullptr);
    engine.Destroy(first);
    engine.Frame(kFrame);
    EXPECT_EQ(Utility::_myScript, nullptr);
    EXPECT_FALSE(Utility::Is_Created);
    GameObject* third = engine.CreateObject("Utility3");
    third->AddComponent<Utility>();
    engine.Frame(kFrame);
    EXPECT_NE(engine.FindIncludingInactive("Utility3"), nullptr);
    engine.DestroyAll();
}

TEST_F(UtilityFixture, AUtilityWhoseObjectNeverWokeIsNotRecorded) {
    // Its OnDestroy would never run to clear the record, which would then dangle.
    GameObject* asleep = engine.CreateObject("Asleep");
    // Switched off before the component is added, so the component never gets to wake.
    asleep->SetActive(false);
    asleep->AddComponent<Utility>();
    EXPECT_EQ(Utility::myScript(), nullptr);
    engine.Destroy(asleep);
    engine.Frame(kFrame);
    EXPECT_EQ(Utility::_myScript, nullptr);
    // An awake one is recorded straight after, so the null above came from the sleeping object and
    // not from a blocked record.
    auto* awake = engine.CreateObject("Awake")->AddComponent<Utility>();
    EXPECT_EQ(Utility::myScript(), awake);
    engine.DestroyAll();
    EXPECT_EQ(Utility::_myScript, nullptr);
}

TEST_F(UtilityFixture, SetActiveWithDelayActsOnTheGameClockAndSkipsAGoneTarget) {
    auto* utility = engine.CreateObject("Utility")->AddComponent<Utility>();
    GameObject* bg = Element("BG");
    GameObject* doomed = Element("Doomed");
    utility->SetActiveWithDelay(bg, false, 0.1f);
    utility->SetActiveWithDelay(doomed, false, 0.1f);
    engine.Destroy(doomed);
    engine.clock().timeScale(0);
    // Sixty frames, ten times the delay, pass with game time stopped; a delay on frame time would
    // have fired.
    Advance(1.0);
    EXPECT_TRUE(bg->activeSelf());
    engine.clock().timeScale(1);
    // That makes 7 frames. Six end at 0.1 s, just short of 0.1f. The call pending for the
    // destroyed target falls due here too and must do nothing.
    Advance(0.1 + kFrame);  // 0.1f is a hair above 0.1 s
    EXPECT_FALSE(bg->activeSelf());
    engine.DestroyAll();
}

TEST_F(UtilityFixture, FillTweenIsHandledOnlyWhereAUtilityReceivesIt) {
    GameObject* bar = Element("Bar");
    auto* image = bar->AddComponent<Image>();
    image->fillAmount = 0.2f;
    bar->AddComponent<Utility>();
    GameObject* plain = Element("Plain");
    auto* plainImage = plain->AddComponent<Image>();
    Utility::Value(bar, 0.8f, 0.5f, 0.0f, Ease::Linear, false);
    Utility::Value(plain, 0.8f, 0.5f, 0.0f, Ease::Linear, false);
    EXPECT_NE(bar->GetComponent<AlphaScript>(), nullptr);
    Advance(0.25);
    // Halfway through 0.5 s, a linear fill from 0.2 to 0.8 stands at 0.5.
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.01f);
    Advance(0.25);
    EXPECT_FALSE(bar->activeSelf()) << "keep-active flag false switches it off";
    // The helper component outlasts the tween's end, so its removal is checked one frame later.
    Advance(kFrame);
    EXPECT_EQ(bar->GetComponent<AlphaScript>(), nullptr);
    EXPECT_EQ(plainImage->fillAmount, 1.0f) << "no receiver, no change";
    EXPECT_TRUE(plain->activeSelf());
    engine.DestroyAll();
}

TEST_F(UtilityFixture, RandomArrayIntShufflesInPlace) {
    std::vector<int> empty, one{7}, many{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_TRUE(Utility::RandomArray_Int(empty).empty());
    EXPECT_EQ(UtilityRS::RandomArray_Int(one), std::vector<int>{7});
    std::vector<int>& same = Utility::RandomArray_Int(many);
    EXPECT_EQ(&same, &many);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    // Sorting a copy back to 1..10 proves that no element was lost or doubled.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_NE(many, sorted) << "a fixed seed gives a real permutation";
}

TEST_F(UtilityFixture, RsCopiesRecordThemselvesAndSetActiveRsAppliesItsStateAtStart) {
    auto* a = engine.CreateObject("RS1")->AddComponent<UtilityRS>();
    auto* b = engine.CreateObject("RS2")->AddComponent<UtilityRS>();
    engine.Frame(kFrame);
    EXPECT_EQ(UtilityRS::myScript, b);
    EXPECT_NE(engine.FindIncludingInactive("RS1"), nullptr) << "no duplicate guard";
    EXPECT_TRUE(a->gameObject().persistent());
    GameObject* panel = Element("Panel");
    auto* rs = panel->AddComponent<SetActiveRS>();
    // Set after the component exists but before its first frame, which is when the state is read.
    rs->Is_ActiveState = false;
    EXPECT_EQ(SetActiveRS::myScript, rs);
    EXPECT_TRUE(panel->activeSelf());
    engine.Frame(kFrame);
    EXPECT_FALSE(panel->activeSelf());
    engine.DestroyAll();
    EXPECT_EQ(UtilityRS::myScript, nullptr);
}

}  // namespace
}  // namespace sw::game
