/*
 * Runs script lines through a ScriptDriver in a gameplay world and checks which ones pass and the
 * exact wording of each refusal. The driver, the runner and the UI share one engine, so an action
 * called by one line shows up in the state that a later line reads. Lines meant to pass go
 * straight to RunLine, where a ScriptError fails the test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "tests/game/play/play_test_world.hpp"

namespace sw {
namespace {

struct PlayScriptFixture : game::test::PlayWorld {
    HeadlessRunner runner{engine};
    std::ostringstream out;
    ScriptDriver driver{engine, runner, out};

    // Returns the refusal text, or a marker that matches no real message when the line passes.
    // Other exception types are not caught.
    std::string Fails(const std::string& line) {
        try {
            driver.RunLine(line);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "(no error)";
    }
};

TEST_F(PlayScriptFixture, CommandsReadTheStateAndCoinsAndCallPageActions) {
    // Asked before Start(), while there is no level manager to read a state from.
    EXPECT_EQ(Fails("expect state GamePlay"), "expected state GamePlay, found no level manager");
    Start();
    driver.RunLine("expect state GamePlay");
    driver.RunLine("expect coins 0");
    hud.coins->UpdateCoinsText(5, 0, 0, 0);
    driver.RunLine("expect coins 5");
    EXPECT_EQ(Fails("expect coins 4"), "expected coins 4 collected in this run, found 5");

    driver.RunLine("call InGameUIHandler.InGameUIAction Pause");
    driver.RunLine("expect state Pause");
    EXPECT_EQ(Fails("expect state GamePlay"), "expected state GamePlay, found Pause");
    driver.RunLine("call InGameUIHandler.InGameUIAction Resume");
    driver.RunLine("expect state GamePlay");
    driver.RunLine("call InGameUIHandler.LC");
    driver.RunLine("expect active DoubleCoinsOffer true");

    // A misspelt state is refused with the list of valid names, not reported as a mismatch.
    EXPECT_EQ(Fails("expect state Finished"),
              "unknown gameplay state \"Finished\"; "
              "expect state GamePlay|LevelComplete|LevelFaild|Pause|Revive");
    EXPECT_EQ(Fails("call InGameUIHandler.Fly"), "InGameUIHandler has no operation Fly");
    EXPECT_EQ(Fails("call Garage.Open"), "no active Garage in the scene");
    EXPECT_EQ(Fails("call InGameUIHandler"), "\"InGameUIHandler\": expected TYPE.OPERATION");
}

}  // namespace
}  // namespace sw
