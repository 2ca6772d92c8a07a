/*
 * Runs a piston that swings to and fro along a direction vector and compares its local position
 * with a triangle wave of the game clock. PingPong supplies the wave, and the position is start +
 * direction × PingPong(time × Speed, Length). The remaining tests set the clock's time scale to
 * zero and let a kinematic piston push a crate.
 */
#include "game/track/obstacle_movement.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/physics_scene.hpp"

namespace sw::game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The small tolerance stops an accumulated time just short of t from costing an extra frame.
void RunUntil(Engine& engine, double t) {
    while (engine.clock().time() < t - 1e-9) engine.Frame(kFrame);
}

TEST(ObstacleMovement, PhaseFollowsTheGameClockNotTheObjectsStart) {
    Engine engine;
    // The piston appears a second into the run, under a moved parent: its travel is in
    // local space, from where it stood when it started.
    RunUntil(engine, 1.0);
    GameObject* base = engine.CreateObject("base");
    base->transform().position({10, 0, 0});
    GameObject* piston = engine.CreateObject("piston", &base->transform());
    piston->transform().localPosition({1, 2, 3});
    auto* mover = piston->AddComponent<ObstacleMovement>();
    mover->Speed = 2;
    mover->Length = 4;
    mover->direction = {0, 0.5f, -1};
    const glm::vec3 start{1, 2, 3};
    struct Sample {
        double t;
        float p;  // share of `direction` expected
    };
    // p is 2t folded at 4: at t = 3 the product is 6, so 8 - 6 = 2; at 10.5 it is 21, five into
    // the third round of 8, so 3.
    const Sample samples[] = {{2, 4}, {3, 2}, {4, 0}, {5, 2}, {6, 4}, {8, 0}, {10, 4}, {10.5, 3}};
    for (const Sample& s : samples) {
        RunUntil(engine, s.t);
        SCOPED_TRACE(s.t);
        const glm::vec3 expected = start + mover->direction * s.p;
        EXPECT_NEAR(glm::distance(piston->transform().localPosition(), expected), 0.0f, 1e-4f);
    }
    EXPECT_EQ(mover->startPos(), start);
}

TEST(ObstacleMovement, PingPongIsATriangleWave) {
    struct Case {
        double t, length, expected;
    };
    // The wave repeats every 2 × length, so with length 4 a time of 5 folds to 3 and 9 to 1.
    // Negative time mirrors, -1 giving 1, and a zero length gives 0.
    const Case cases[] = {{0, 4, 0}, {1, 4, 1}, {4, 4, 4},  {5, 4, 3},
                          {8, 4, 0}, {9, 4, 1}, {-1, 4, 1}, {3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(ObstacleMovement::PingPong(c.t, c.length), c.expected, 1e-12);
    }
}

TEST(ObstacleMovement, StandsStillWhileTheGameIsPaused) {
    Engine engine;
    GameObject* piston = engine.CreateObject("piston");
    auto* mover = piston->AddComponent<ObstacleMovement>();
    mover->Speed = 1;
    mover->Length = 10;
    mover->direction = {1, 0, 0};
    RunUntil(engine, 1.0);
    const float x = piston->transform().position().x;
    engine.clock().timeScale(0);
    // Frames still run, but game time does not advance, so the phase stays fixed.
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(piston->transform().position().x, x);
}

TEST(ObstacleMovement, AKinematicPistonPushesWhatStandsInItsWay) {
    sw::test::PhysicsScene s;
    s.Ground();
    GameObject* piston = s.Box("Piston", {-3, 1, 0}, {1, 2, 2}, 0.0f, true);
    piston->GetComponent<Rigidbody>()->useGravity = false;
    auto* mover = piston->AddComponent<ObstacleMovement>();
    mover->Speed = 2;
    mover->Length = 4;
    mover->direction = {1, 0, 0};
    GameObject* crate = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    // At 2 s the phase is 2 × 2 = 4, the full length, so the piston's centre has gone from -3 to
    // 1.
    s.Seconds(2.0);
    // The piston's face reaches x = 1.5; the crate was shoved ahead of it.
    EXPECT_GT(crate->transform().position().x, 1.5f);
}

}  // namespace
}  // namespace sw::game::test
