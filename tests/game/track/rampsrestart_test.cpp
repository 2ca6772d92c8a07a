/*
 * Runs a built level with two gliding ramps and checks which of them a car reset or a coin revive
 * sends back to its start. A test puts WithRamps() into level before Start(), gets both ramps
 * gliding through StartRamps(), sets off the restart through the manager or the ad buttons, and
 * then compares the listed ramp with the unlisted one. The restart counters tell whether the
 * level's own Rampsrestart or the scene's did the work.
 */
#include "game/track/rampsrestart.hpp"

#include "game/services/btn_act_ads_related.hpp"
#include "game/track/movement_animation.hpp"
#include "tests/game/play/level_test_world.hpp"

namespace sw::game::test {
namespace {

// A level with two gliding ramps beside the road, switched off until enabled; the level's
// own Rampsrestart lists only "Listed".
struct RampsrestartTest : LevelWorld {
    static Json WithRamps() {
        Json l = DefaultLevel();
        l["components"].push_back(
            Json::parse(R"({"type": "Rampsrestart", "moves": [{"ref": "Listed"}]})"));
        for (const char* name : {"Listed", "Unlisted"}) {
            Json ramp = Json::parse(R"({"position": [15, 1, 50], "components": [
                {"type": "Rigidbody", "isKinematic": true},
                {"type": "BoxCollider", "size": [4, 0.5, 6]},
                {"type": "MovementAnimation", "enabled": false, "SpeedOfRotandLinear": 0.2,
                 "LenghtOfMovement": 5, "SmoothMovementCurve": [[0, 0], [1, 0]]}]})");
            ramp["name"] = name;
            // Both ramps glide towards +x, so the second one starts from -15 on the other side.
            if (std::string(name) == "Unlisted") ramp["position"][0] = -15;
            l["children"].push_back(ramp);
        }
        return l;
    }
    MovementAnimation& Ramp(const std::string& name) {
        return *engine.Find(name)->GetComponent<MovementAnimation>();
    }
    float X(const std::string& name) { return engine.Find(name)->transform().position().x; }
    Rampsrestart* SceneRestarter() {
        return engine.Find("Rampsrestart")->GetComponent<Rampsrestart>();
    }
    // Requires each ramp to have moved more than 1 m, so that a later x of 15 can only come from a
    // restart. A failed ASSERT leaves this helper but not the test that called it.
    void StartRamps() {
        Ramp("Listed").enabled(true);
        Ramp("Unlisted").enabled(true);
        Advance(0.2);
        ASSERT_GT(X("Listed"), 16.0f);
        ASSERT_GT(X("Unlisted"), -14.0f);
    }
    void ExpectOnlyTheListedRampRestarted() {
        EXPECT_FLOAT_EQ(X("Listed"), 15.0f);
        EXPECT_FALSE(Ramp("Listed").IsMoving());
        EXPECT_TRUE(Ramp("Unlisted").IsMoving());
        const float unlisted = X("Unlisted");
        Advance(0.2);
        EXPECT_FLOAT_EQ(X("Listed"), 15.0f);
        EXPECT_NE(X("Unlisted"), unlisted);
    }
};

TEST_F(RampsrestartTest, ResetCarRestartsTheRampsTheBuiltLevelLists) {
    level = WithRamps();
    Start();
    Rampsrestart* own = manager->obstaclesRestart.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(&own->gameObject(), manager->CurrentLevelObj.Get());
    ASSERT_EQ(own->moves.size(), 1u);
    EXPECT_EQ(own->moves[0].Get(), &Ramp("Listed"));  // the built copy, not the template's

    Advance(1.0);
    ASSERT_TRUE(manager->IsGrounded());
    EXPECT_FALSE(Ramp("Listed").enabled());  // switched off in the level data
    EXPECT_FLOAT_EQ(X("Listed"), 15.0f);
    StartRamps();
    manager->ResetCar();
    EXPECT_EQ(own->restartCount(), 1);
    // The scene's instance must stay at zero: the level's own one replaces it and does not run
    // alongside it.
    EXPECT_EQ(SceneRestarter()->restartCount(), 0);
    ExpectOnlyTheListedRampRestarted();

    // Re-enabled, the listed ramp runs again from its start.
    Ramp("Listed").enabled(false);
    // Switching it off first makes this a real change from off to on, whatever state the restart
    // left.
    Ramp("Listed").enabled(true);
    Advance(0.2);
    EXPECT_GT(X("Listed"), 15.0f);
}

TEST_F(RampsrestartTest, ALevelWithoutItsOwnUsesTheScenesEmptyOne) {
    Start();
    Advance(1.0);
    ASSERT_EQ(manager->obstaclesRestart.Get(), SceneRestarter());
    manager->ResetCar();
    EXPECT_EQ(SceneRestarter()->restartCount(), 1);
}

TEST_F(RampsrestartTest, ACoinReviveRestartsTheListedRamps) {
    level = WithRamps();
    engine.prefs().SetInt(StaticVariables::_sTotalCoins, 800);
    Start();
    StartRamps();
    // The state is set by hand instead of crashing the car; the button has to bring back GamePlay
    // itself.
    manager->CurrentGameState = GameManager::GameState::Revive;
    hud.adButtons->ReviveWith500Coins();
    EXPECT_EQ(manager->CurrentGameState, GameManager::GameState::GamePlay);
    EXPECT_EQ(manager->obstaclesRestart->restartCount(), 1);
    ExpectOnlyTheListedRampRestarted();
}

}  // namespace
}  // namespace sw::game::test
