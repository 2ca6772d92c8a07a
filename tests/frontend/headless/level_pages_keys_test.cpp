// A level played from the keyboard alone, on the real gameplay scene: the help panel, the
// pause page, the fail page and the level-complete pages, each reached and left with the
// keys a desktop player uses, and the car kept still while a page is in front of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/headless/game_host.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "game/bot/play_session.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_focus.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::game {
namespace {

using State = GameManager::GameState;

struct KeyboardPlayer : ::testing::Test {
    test::TempDir dir;
    // Without remote configuration the persistent services say so once, as an error.
    test::ExpectErrors noRemote{"Could not resolve all Firebase dependencies"};
    GameHost host{[this] {
        HostOptions options;
        options.dataDir = dir.str();
        options.memoryPrefs = true;
        options.remote = "none";
        return options;
    }()};
    Engine& engine = host.engine();
    HeadlessRunner runner{engine, 1.0 / 60.0};
    Input& input = Input::For(engine);

    // Runs frames until `ready` holds, at most `seconds` of frame time.
    bool RunUntil(const std::function<bool()>& ready, double seconds = 20.0) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (ready()) return true;
            runner.Frame();
        }
        return ready();
    }
    void Tap(Key key) {
        runner.Frame();  // the last tap's release goes through first
        input.TapKey(key);
        runner.Frame();
    }
    GameManager& Manager() { return *GameManager::Instance; }
    GameObject& Car() { return *Manager().CurrentVehile.Get(); }
    bool Up(const char* page) {
        GameObject* o = engine.Find(page);
        return o && o->activeInHierarchy();
    }
    std::string Focused() {
        Button* b = UiFocus::For(engine).focused();
        return b ? b->gameObject().name() : "none";
    }
    // `old` is held weakly: a new manager can take the very address the old one freed.
    bool InFreshLevel(const Ref<GameManager>& old) {
        GameManager* m = GameManager::Instance;
        return m && !old.Get() && m->CurrentVehile.Get() &&
               engine.scenes().activeSceneName() == "World01" && InGameUIHandler::Instance;
    }
    float Travelled(double seconds) {
        const glm::vec3 from = Car().transform().position();
        // W, not the up arrow: on a page the arrows move the focus.
        input.PressKey(Key::W);
        runner.RunSeconds(seconds);
        input.ReleaseKey(Key::W);
        runner.Frame();
        return glm::length(Car().transform().position() - from);
    }
};

TEST_F(KeyboardPlayer, PlaysTheLevelsPagesWithKeysAndTheCarWaitsBehindThem) {
    StaticVariables::_iSelectedVechicle(0);
    PlaySession session(engine, {.level = 1});
    session.Begin();
    // The session starts the level from the menu's level map on its first looks.
    ASSERT_TRUE(RunUntil([&] {
        session.Update();
        return InFreshLevel(Ref<GameManager>());
    }));
    runner.RunSeconds(1.0);  // the car settles on its wheels

    // The first-play help waits for the player: the car stays put until a key sends the
    // help away, and then the gas drives.
    ASSERT_TRUE(Up("Help"));
    runner.RunSeconds(2.0);
    EXPECT_TRUE(Up("Help"));
    Tap(Key::Left);
    EXPECT_FALSE(Up("Help"));
    EXPECT_EQ(StaticVariables::_iHelp(), 1);
    EXPECT_GT(Travelled(1.5), 2.0f) << "with the help gone the gas drives";

    // One pause, from Escape or P, on the page with buttons; Escape or P resumes.
    for (Key open : {Key::Back, Key::Pause}) {
        for (Key close : {Key::Back, Key::Pause}) {
            Tap(open);
            ASSERT_EQ(Manager().CurrentGameState, State::Pause);
            EXPECT_TRUE(Up("Pause"));
            EXPECT_EQ(engine.clock().timeScale(), 0.0);
            EXPECT_EQ(Focused(), "Pause_Resume");
            Tap(close);
            EXPECT_EQ(Manager().CurrentGameState, State::GamePlay);
            EXPECT_FALSE(Up("Pause"));
            EXPECT_EQ(engine.clock().timeScale(), 1.0);
        }
    }

    // A fail: the page opens on Retry, Enter reloads the level from its start.
    InGameUIHandler::Instance->LF();
    runner.RunSeconds(1.0);
    ASSERT_TRUE(Up("LevelFaild"));
    EXPECT_EQ(Focused(), "LF_Retry");
    const Ref<GameManager> failed(GameManager::Instance);
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return InFreshLevel(failed); }));
    EXPECT_EQ(StaticVariables::_iSelectedLevel(), 1);
    EXPECT_FALSE(Up("Help")) << "the help shows only until it has been closed once";

    // The finish: the double-coins offer, declined with the keys, then the breakdown with
    // its buttons; Next plays level 2.
    Manager().CurrentGameState = State::LevelComplete;
    InGameUIHandler::Instance->LC();
    ASSERT_TRUE(RunUntil([&] { return Up("DoubleCoinsOffer"); }));
    runner.RunSeconds(1.5);
    // The car is still the player's here (the test skipped the finish line's brakes), so
    // only the page keeps the gas from it.
    EXPECT_LT(Travelled(1.0), 0.05f) << "no driving under a page";
    EXPECT_TRUE(DrivingInput::For(engine).blocked());
    EXPECT_EQ(Focused(), "Offer_WatchVideo");
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "Offer_NoThanks");
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return Up("LevelComplete"); }));
    runner.RunSeconds(1.5);
    EXPECT_TRUE(InGameUIHandler::Instance->levelPaid());
    EXPECT_EQ(Focused(), "LC_Next");
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "LC_Retry");
    Tap(Key::Right);
    const Ref<GameManager> finished(GameManager::Instance);
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return InFreshLevel(finished); }));
    EXPECT_EQ(StaticVariables::_iSelectedLevel(), 2);
}

}  // namespace
}  // namespace sw::game
