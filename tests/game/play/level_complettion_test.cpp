/*
 * Tests the record of completed levels, a stamp string in the preferences with a count beside it.
 * StartMenu() creates the record component and runs one frame, in which it creates or loads the
 * stamp and writes the count to the label. MarkCompleted() is static and then updates both stored
 * values.
 */
#include <gtest/gtest.h>

#include "game/play/level_complettion.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

struct LevelComplettionTest : ::testing::Test {
    Engine engine;
    Text* text = nullptr;

    void SetUp() override { StaticVariables::ResetRunState(); }
    void TearDown() override {
        engine.DestroyAll();
        StaticVariables::ResetRunState();
    }
    /// The menu scene's record starting.
    Ref<LevelComplettion> StartMenu() {
        GameObject* o = engine.CreateObject("LevelComplettion");
        text = engine.CreateObject("LevelCompletedText")->AddComponent<Text>();
        auto* record = o->AddComponent<LevelComplettion>();
        record->LevelCompletedText = Ref<Text>(text);
        // The frame below may destroy the component, as happens to a second record, and a Ref can
        // then be tested where a raw pointer would dangle.
        Ref<LevelComplettion> ref(record);
        engine.Frame(1.0 / 60);
        return ref;
    }
};

TEST_F(LevelComplettionTest, AFreshInstallCreatesTheStampOnce) {
    StartMenu();
    EXPECT_EQ(engine.prefs().GetString("LevelsStamp", ""), "9" + std::string(50, '0'));
    EXPECT_EQ(engine.prefs().GetInt("FirstTimeOpening", 0), 1);
    EXPECT_EQ(StaticVariables::_levelsString, "9" + std::string(50, '0'));
    EXPECT_EQ(text->text, "LEVEL 0 / 50");
}

// A level's number is its index in the stamp, so marking 1 and 3 turns the start into 91010. The
// repeated 3 returns false and leaves the count at 2.
TEST_F(LevelComplettionTest, CompletionsMarkTheStampOnceAndTheNextMenuShowsTheCount) {
    StartMenu();
    EXPECT_TRUE(LevelComplettion::MarkCompleted(1));
    EXPECT_TRUE(LevelComplettion::MarkCompleted(3));
    EXPECT_FALSE(LevelComplettion::MarkCompleted(3));
    const std::string stamp = engine.prefs().GetString("LevelsStamp", "");
    EXPECT_EQ(stamp.substr(0, 5), "91010");
    EXPECT_EQ(engine.prefs().GetInt("CompletedLevels", 0), 2);

    // Objects and statics go but the engine's store stays, which imitates closing the game and
    // opening it again.
    engine.DestroyAll();
    StaticVariables::ResetRunState();
    StartMenu();
    EXPECT_EQ(text->text, "LEVEL 2 / 50");
    EXPECT_EQ(engine.prefs().GetString("LevelsStamp", ""), stamp) << "not created again";
}

TEST_F(LevelComplettionTest, ASecondRecordRemovesItself) {
    const Ref<LevelComplettion> first = StartMenu();
    const Ref<LevelComplettion> second = StartMenu();
    EXPECT_EQ(LevelComplettion::_instance, first.Get());
    EXPECT_FALSE(second);
}

TEST_F(LevelComplettionTest, MarkingOutsideTheLevelsChangesNothing) {
    StartMenu();
    // Index 0 holds the leading 9 and the last level is at index 50, so 0 and 51 are the nearest
    // misses on either side.
    for (int n : {0, 51, -3}) EXPECT_FALSE(LevelComplettion::MarkCompleted(n)) << n;
    EXPECT_EQ(engine.prefs().GetInt("CompletedLevels", 0), 0);
    EXPECT_EQ(engine.prefs().GetString("LevelsStamp", ""), "9" + std::string(50, '0'));
}

}  // namespace
}  // namespace sw::game
