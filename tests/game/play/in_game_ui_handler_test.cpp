/*
 * Drives the in-game HUD handler through page actions, direct calls and button taps, then reads
 * back the game state, clock scale, visible pages and stored preferences. Each test seeds what it
 * needs and calls Start(), which loads the scene and runs one frame. The preference store outlives
 * a scene load, so a second Start() in the same test sees what the first run saved. States such as
 * Revive are set by hand, since no real vehicle is there to crash.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_event_system.hpp"
#include "tests/game/play/play_test_world.hpp"

namespace sw::game {
namespace {

using State = GameManager::GameState;

struct HudTest : test::PlayWorld {};

struct LeaveCase {
    const char* action;
    int level;
    int storedLevelAfter;
    const char* sceneName;
    const char* menuPage;  ///< "HomeOrGarage" after the action; "" when untouched
};

// NextLevel depends on the level it leaves: from 4 it stores 5 and loads World01 again, while from
// 5 and 50 the stored number stays and the garage menu becomes the target.
TEST_F(HudTest, PageActionsLeaveThroughTheLoadingScene) {
    const LeaveCase cases[] = {
        {"Retry", 7, 7, "World01", ""},
        {"NextLevel", 4, 5, "World01", ""},
        {"NextLevel", 5, 5, "Scn_Menu_Updated", "Garage"},
        {"NextLevel", 50, 50, "Scn_Menu_Updated", "Garage"},
        {"Garage", 3, 3, "Scn_Menu_Updated", "Garage"},
        {"Home", 3, 3, "Scn_Menu_Updated", "Home"},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " after level " + std::to_string(c.level));
        // A HomeOrGarage value written by an earlier row would otherwise survive, and the rows
        // that expect it untouched would fail.
        prefs().DeleteAll();
        prefs().SetInt("SelectedLevel", c.level);
        loadingBuilds = 0;
        Start();
        ui().InGameUIAction("Pause");  // a page action must undo the pause
        ui().InGameUIAction(c.action);
        EXPECT_EQ(engine.clock().timeScale(), 1.0);
        EXPECT_TRUE(Active("LoadingCanvas"));
        EXPECT_EQ(prefs().GetInt("SelectedLevel", -1), c.storedLevelAfter);
        EXPECT_EQ(LoadingManager::SceneName, c.sceneName);
        EXPECT_EQ(prefs().GetString("HomeOrGarage", ""), c.menuPage);
        // The checks above see the requested target and the loading canvas; the active scene is
        // checked after this frame has run.
        engine.Frame(kFrame);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
        EXPECT_EQ(loadingBuilds, 1);
        EXPECT_EQ(InGameUIHandler::Instance, nullptr) << "the gameplay scene is gone";
    }
}

TEST_F(HudTest, PauseFreezesTheGameAndAFailThatFallsDueMeanwhileChangesNothing) {
    Start();
    ui().InGameUIAction("Pause");
    EXPECT_EQ(state(), State::Pause);
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    EXPECT_TRUE(Active("Pause"));
    EXPECT_FALSE(Active("RccCanvas"));

    // In the Pause state LF() is dropped and not kept for later: the Resume below returns straight
    // to GamePlay with the HUD back.
    ui().LF();
    EXPECT_EQ(state(), State::Pause);
    EXPECT_FALSE(Active("LevelFaild"));
    EXPECT_TRUE(Active("Pause"));

    ui().InGameUIAction("Resume");
    EXPECT_EQ(state(), State::GamePlay);
    EXPECT_EQ(engine.clock().timeScale(), 1.0);
    EXPECT_FALSE(Active("Pause"));
    EXPECT_TRUE(Active("RccCanvas"));
}

TEST_F(HudTest, FailAndReviveMoveBetweenTheirPages) {
    Start();
    manager->CurrentGameState = State::Revive;
    ui().ReviveEnable();
    EXPECT_TRUE(Active("Revive"));
    EXPECT_FALSE(Active("RccCanvas"));

    ui().ReviveClose();
    EXPECT_EQ(state(), State::LevelFaild);
    EXPECT_TRUE(Active("LevelFaild"));
    EXPECT_FALSE(Active("Revive"));
    ui().LF();  // a second fail while the page shows is harmless
    EXPECT_EQ(state(), State::LevelFaild);
    EXPECT_TRUE(Active("LevelFaild"));

    // Once the level counts as complete, a late fail must not replace that result, so LF() leaves
    // both state and page alone.
    manager->CurrentGameState = State::LevelComplete;
    ui().InGameEnable();
    ui().LF();
    EXPECT_EQ(state(), State::LevelComplete);
    EXPECT_FALSE(Active("LevelFaild"));
}

TEST_F(HudTest, ReviveForCoinsNeedsFiveHundred) {
    struct Case {
        int balance;
        bool revived;
        int storedAfter;
    };
    // The price is checked against the stored balance, not the total on screen. With 499 stored
    // and 5 just picked up the screen total is 504, yet the revive is refused. With 1200 stored,
    // the store drops to 700 and the screen total to 705.
    for (const Case c : {Case{500, true, 0}, Case{499, false, 499}, Case{1200, true, 700}}) {
        SCOPED_TRACE(c.balance);
        prefs().SetInt("TotalCoins", c.balance);
        Start();
        hud.coins->UpdateCoinsText(5, 0, 0, 0);
        manager->CurrentGameState = State::Revive;
        ui().ReviveEnable();

        hud.adButtons->ReviveWith500Coins();
        EXPECT_EQ(prefs().GetInt("TotalCoins", -1), c.storedAfter);
        EXPECT_EQ(Active("InsufficientCoins"), !c.revived);
        if (c.revived) {
            EXPECT_EQ(state(), State::GamePlay);
            EXPECT_FALSE(Active("Revive"));
            EXPECT_TRUE(Active("RccCanvas"));
            EXPECT_EQ(hud.coins->TotalCoins, c.balance + 5 - 500);
            EXPECT_EQ(TextOf("TotalCoinsText"), std::to_string(c.balance + 5 - 500));
        } else {
            EXPECT_EQ(state(), State::Revive);
            EXPECT_TRUE(Active("Revive"));
            EXPECT_EQ(hud.coins->TotalCoins, c.balance + 5);
            hud.adButtons->OK();
            EXPECT_FALSE(Active("InsufficientCoins"));
        }
    }
}

TEST_F(HudTest, FirstPlayHelpShowsUntilContinuedAndSavePointHelpOncePerInstall) {
    Start();
    EXPECT_TRUE(Active("Help"));
    ui().Help_Continue();
    EXPECT_FALSE(Active("Help"));
    EXPECT_EQ(prefs().GetInt("Help", 0), 1);

    // Showing this help stops the clock, so hiding it must set the scale back to 1 or the level
    // would stay frozen.
    ui().Show_SavepointHelp();
    EXPECT_TRUE(Active("SavepointHelp"));
    EXPECT_EQ(engine.clock().timeScale(), 0.0);
    ui().Hide_SavepointHelp();
    EXPECT_EQ(engine.clock().timeScale(), 1.0);

    Start();  // the next run of the scene
    EXPECT_FALSE(Active("Help"));
    // The help has been seen, so the call must do nothing at all; stopping the clock without a
    // page to close would leave the player stuck.
    ui().Show_SavepointHelp();
    EXPECT_FALSE(Active("SavepointHelp"));
    EXPECT_EQ(engine.clock().timeScale(), 1.0);
}

// A tap is a press followed by a release. The first press applies 0 and its release picks 2, the
// second press applies 2 and its release picks 0, which gives 0, 2, 0.
TEST_F(HudTest, EachControlSchemePressAppliesWhatThePreviousReleaseChose) {
    Start();
    EXPECT_EQ(ui().appliedControlScheme(), -1);
    std::vector<int> applied;
    for (int i = 0; i < 3; ++i) {
        UiEventSystem::For(engine).Tap(*engine.Find("ControlSchemeBtn"));
        applied.push_back(ui().appliedControlScheme());
    }
    EXPECT_EQ(applied, (std::vector<int>{0, 2, 0}));
}

// Taps go through the event system by object name, so this covers the wiring between buttons and
// handler that the direct calls in the other tests bypass. The coin revive leaves 600 - 500 = 100.
TEST_F(HudTest, ButtonsReachTheHandler) {
    prefs().SetInt("TotalCoins", 600);
    Start();
    UiEventSystem::For(engine).Tap(*engine.Find("PauseBtn"));
    EXPECT_EQ(state(), State::Pause);
    UiEventSystem::For(engine).Tap(*engine.Find("Pause_Resume"));
    EXPECT_EQ(state(), State::GamePlay);

    manager->CurrentGameState = State::Revive;
    ui().ReviveEnable();
    UiEventSystem::For(engine).Tap(*engine.Find("Revive_Coins"));
    EXPECT_EQ(state(), State::GamePlay);
    EXPECT_EQ(prefs().GetInt("TotalCoins", -1), 100);
}

}  // namespace
}  // namespace sw::game
