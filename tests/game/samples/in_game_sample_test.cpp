/*
 * Steps a loaded scene at a fixed 60 frames a second and reads two result buttons just before and
 * just after the three-second mark.
 */
#include <gtest/gtest.h>

#include "game/samples/in_game_sample.hpp"
#include "game/scenes/game_scenes.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"

namespace sw::game {
namespace {

TEST(InGameSample, TheResultButtonsAreLockedForTheFirstThreeSeconds) {
    Log::SetStderrEnabled(false);
    Engine engine;
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene("InGameSample");
    engine.Frame(1.0 / 60);
    ASSERT_NE(InGameSample::Instance, nullptr);
    Button* lc = InGameSample::Instance->LCBtn.Get();
    Button* lf = InGameSample::Instance->LFBtn.Get();
    ASSERT_TRUE(lc && lf);
    // 2.9 s after the start, then just past 3 s.
    for (int i = 0; i < 173; ++i) engine.Frame(1.0 / 60);
    // The frame run before the buttons were fetched counts too: 1 + 173 = 174 frames, or 2.9 s.
    EXPECT_FALSE(lc->CanBePressed());
    EXPECT_FALSE(lf->CanBePressed());
    // Eight more make 182 frames, about 3.03 s.
    for (int i = 0; i < 8; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(lc->CanBePressed());
    EXPECT_TRUE(lf->CanBePressed());
    engine.DestroyAll();
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace sw::game
