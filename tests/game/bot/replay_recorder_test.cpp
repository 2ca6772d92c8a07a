#include "game/bot/replay_recorder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bot/replay.hpp"
#include "game/bot/replay_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"

namespace sw::game {
namespace {

// A front end's input hook (made first, as the window's is) that presses "Canvas/Go" in
// the frames listed, and a game component that presses it itself from its update.
struct Scene {
    Engine engine;
    FrameHookHandle frontEnd;
    Button* button = nullptr;
    std::vector<std::int64_t> clickedInFrame;
    Scene(std::vector<std::int64_t> playerFrames, std::int64_t gameFrame) {
        frontEnd = engine.AddFrameHook(FramePhase::Input, [this, playerFrames](double) {
            for (std::int64_t f : playerFrames)
                if (engine.clock().frameCount() == f) button->Click();
        });
        GameObject* canvas = engine.CreateObject("Canvas");
        button = engine.CreateObject("Go", &canvas->transform())->AddComponent<Button>();
        button->AddListener([this] { clickedInFrame.push_back(engine.clock().frameCount()); });
        struct GamePress : Component {
            Button* button = nullptr;
            std::int64_t frame = -1;
            void OnUpdate() override {
                if (clock().frameCount() == frame) button->Click();
            }
        };
        auto* game = engine.CreateObject("Game")->AddComponent<GamePress>();
        game->button = button;
        game->frame = gameFrame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
};

TEST(ReplayRecorder, RecordsThePlayersPressesAndThePlayerMakesThemInTheSameFrames) {
    Replay replay;
    std::vector<std::int64_t> recordedClicks;
    {
        Scene s({3, 7, 7}, 5);
        s.Frames(2);  // the wheel is taken after two frames
        auto* recorder = s.engine.CreateObject("Car")->AddComponent<ReplayRecorder>();
        recorder->replay = &replay;
        s.Frames(10);
        // Whoever drives the run presses between frames while the recorder is quiet.
        recorder->quiet = true;
        s.button->Click();
        recorder->quiet = false;
        s.Frames(2);
        recordedClicks = s.clickedInFrame;
    }
    // The player's three presses, each counted by the recording's frames that had run
    // before it (the recording's first frame is the engine's frame 2); not the game's
    // own press in frame 5, nor the session's.
    ASSERT_EQ(replay.presses.size(), 3u);
    for (const Replay::Press& p : replay.presses) EXPECT_EQ(p.path, "Canvas/Go");
    EXPECT_EQ(replay.presses[0].frame, 1u);
    EXPECT_EQ(replay.presses[1].frame, 5u);
    EXPECT_EQ(replay.presses[2].frame, 5u);

    // Played back without the front end's presses: the same frames, the game's own press
    // still made by the game.
    Scene s({}, 5);
    s.Frames(2);
    auto* player = s.engine.CreateObject("Car")->AddComponent<ReplayPlayer>();
    player->replay = &replay;
    s.Frames(12);
    const std::vector<std::int64_t> want = {3, 5, 7, 7};
    EXPECT_EQ(s.clickedInFrame, want);
    EXPECT_EQ(std::vector<std::int64_t>(recordedClicks.begin(), recordedClicks.begin() + 4), want);
    EXPECT_EQ(player->missedPresses(), 0);
}

}  // namespace
}  // namespace sw::game
