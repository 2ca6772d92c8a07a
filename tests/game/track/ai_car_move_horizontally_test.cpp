/*
 * Checks two things on the track that move only after a trigger: a car crossing the road and a
 * helicopter. Both tests first run frames to show that nothing moves, then call OnTriggerEnter by
 * hand with the collider of a tagged object, so no collision has to be staged. After that, frames
 * of fixed length carry the mover to its goal.
 */
#include "game/track/ai_car_move_horizontally.hpp"

#include <gtest/gtest.h>

#include "game/track/heli_copter_movement.hpp"
#include "game/track/move_heli_copter.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"

namespace sw::game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(AICarMoveHorizontally, CrossesAtTenUnitsASecondAndStopsOnItsGoal) {
    Engine engine;
    GameObject* traffic = engine.CreateObject("Traffic");
    traffic->transform().position({-20, 0, 50});
    GameObject* goal = engine.CreateObject("Goal");
    goal->transform().position({5, 0, 50});
    auto* mover = engine.CreateObject("Trigger")->AddComponent<AICarMoveHorizontally>();
    mover->SourceObj = Ref<GameObject>(traffic);
    mover->DestinationObj = Ref<GameObject>(goal);
    engine.Frame(kFrame);
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(traffic->transform().position().x, -20.0f);  // waits for the vehicle

    GameObject* ghost = engine.CreateObject("Ghost");
    ghost->tag("PlayerGhost");
    mover->OnTriggerEnter(*ghost->AddComponent<BoxCollider>());
    // 60 frames are 1 s, which at 10 units a second brings the car from -20 to -10.
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_NEAR(traffic->transform().position().x, -10.0f, 1e-3f);
    // The 25 units take 2.5 s, or 150 frames, and 160 have now run. The exact comparison shows
    // that it lands on the goal instead of stepping past it.
    for (int i = 0; i < 100; ++i) engine.Frame(kFrame);
    EXPECT_EQ(traffic->transform().position(), goal->transform().position());
    // One more frame must not move it off the goal.
    engine.Frame(kFrame);
    EXPECT_EQ(traffic->transform().position(), goal->transform().position());
}

TEST(MoveHeliCopter, WaitsAtItsStartUntilTheTriggerThenFliesToItsEnd) {
    Engine engine;
    auto* heli = engine.CreateObject("Helicopter")->AddComponent<MoveHeliCopter>();
    heli->HeliCopterStartPos = {0, 10, 0};
    heli->HeliCopterEndPos = {0, 40, 100};
    auto* trigger = engine.CreateObject("HeliTrigger")->AddComponent<HeliCopterMovement>();
    // Holds before any frame has run; the trigger is given no other link to the helicopter.
    ASSERT_EQ(MoveHeliCopter::Instance, heli);
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(heli->transform().position(), glm::vec3(0, 10, 0));

    GameObject* car = engine.CreateObject("Car");
    car->tag("Player");
    trigger->OnTriggerEnter(*car->AddComponent<BoxCollider>());
    EXPECT_TRUE(heli->_IsMoveHeli);
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(kFrame);
        const float z = heli->transform().position().z;
        // The flight may slow down but never turn back.
        EXPECT_GE(z, last);
        last = z;
    }
    // Loose bounds on purpose: after 1 s it is well under way but not there, whatever its exact
    // speed curve.
    EXPECT_GT(last, 20.0f);
    EXPECT_LT(last, 100.0f);
    for (int i = 0; i < 600; ++i) engine.Frame(kFrame);
    EXPECT_NEAR(glm::length(heli->transform().position() - glm::vec3(0, 40, 100)), 0.0f, 1e-2f);

    // `heli` must not be used after this; the trigger outlives it and has to cope with a null
    // Instance.
    engine.Destroy(&heli->gameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(MoveHeliCopter::Instance, nullptr);
    trigger->OnTriggerEnter(*car->GetComponent<BoxCollider>());  // no helicopter: nothing
}

}  // namespace
}  // namespace sw::game::test
