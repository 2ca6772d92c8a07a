/*
 * Checks the driver's HUD labels as pure text, then runs a level to see when the driving clock
 * advances. The second test goes through help, driving, pause, resume and finish in one run, so
 * each reading builds on the one before.
 */
#include <gtest/gtest.h>

#include "game/play/hud_readouts.hpp"
#include "game/state/static_variables.hpp"
#include "tests/game/play/play_test_world.hpp"

namespace sw::game {
namespace {

TEST(HudReadouts, LabelsReadAsADriverSaysThem) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Rounding to tenths comes before the split into minutes, so 59.96 shows as 1:00.0 and not
    // 0:60.0. Negative time shows as zero.
    for (const Case& c : {Case{0.0, "0:00.0"}, Case{7.44, "0:07.4"}, Case{59.96, "1:00.0"},
                          Case{750.0, "12:30.0"}, Case{-1.0, "0:00.0"}})
        EXPECT_EQ(HudReadouts::TimeLabel(c.seconds), c.shown) << c.seconds;
    EXPECT_EQ(HudReadouts::LevelLabel(1), "LEVEL 1 \u00B7 WORLD 1");
    // Ten levels make a world: level 10 closes world 1 and level 11 opens world 2.
    EXPECT_EQ(HudReadouts::LevelLabel(10), "LEVEL 10 \u00B7 WORLD 1");
    EXPECT_EQ(HudReadouts::LevelLabel(11), "LEVEL 11 \u00B7 WORLD 2");
    EXPECT_EQ(HudReadouts::LevelLabel(50), "LEVEL 50 \u00B7 WORLD 5");
}

struct HudClock : test::PlayWorld {};

// The clock counts driving only: not while the first-play help holds the car, not while
// paused, not after the finish.
TEST_F(HudClock, CountsOnlyTheTimeDriven) {
    StaticVariables::_iSelectedLevel(12);
    Start();
    const HudReadouts& readouts = *engine.FindObjectOfType<HudReadouts>();
    EXPECT_EQ(TextOf("LevelText"), "LEVEL 12 \u00B7 WORLD 2");
    ASSERT_TRUE(Active("Help"));
    Advance(2.0);
    EXPECT_EQ(readouts.elapsed(), 0.0) << "the help holds the car and the clock";
    ui().Help_Continue();
    // The tolerance of 0.05 s allows for a few frames of difference around each change of state.
    Advance(3.0);
    EXPECT_NEAR(readouts.elapsed(), 3.0, 0.05);
    ui().InGameUIAction("Pause");
    Advance(2.0);
    EXPECT_NEAR(readouts.elapsed(), 3.0, 0.05);
    ui().InGameUIAction("Resume");
    Advance(1.0);
    EXPECT_NEAR(readouts.elapsed(), 4.0, 0.05);
    EXPECT_EQ(TextOf("TimeText"), HudReadouts::TimeLabel(readouts.elapsed()));
    // Set directly, so the stopped clock follows from the state alone and no finish trigger is
    // needed.
    manager->CurrentGameState = GameManager::GameState::LevelComplete;
    Advance(2.0);
    EXPECT_NEAR(readouts.elapsed(), 4.0, 0.05);
}

}  // namespace
}  // namespace sw::game
