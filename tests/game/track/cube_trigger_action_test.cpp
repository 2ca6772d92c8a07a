/*
 * Fires trigger callbacks by hand on a cube trigger and a door, then steps the engine and compares
 * positions and angles at points along the tweens. The fixture supplies a collider on an object
 * tagged Player, which the cube trigger gets; the door is given an untagged crate instead. The
 * callbacks only start the tweens, so Run has to advance frames before a result can be read.
 */
#include "game/track/cube_trigger_action.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "game/track/cube_move_to.hpp"
#include "game/track/door_open_animation.hpp"
#include "game/track/object_rotate_to.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game::test {
namespace {

struct TweenedPieces : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    Collider* car = nullptr;

    void SetUp() override {
        GameObject* o = engine.CreateObject("Car");
        o->tag("Player");
        car = o->AddComponent<BoxCollider>();
        engine.Frame(kFrame);
    }
    void Run(double seconds) {
        // Rounded because the division can land just under a whole number: 0.15 s must give 9
        // frames, and truncation could give 8.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            engine.Frame(kFrame);
    }
    static void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
        EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-3f) << a.x << "," << a.y << "," << a.z;
    }
};

TEST_F(TweenedPieces, TheCubeTriggerSlidesTurnsAndRevealsItsTargetsInAThirdOfASecond) {
    GameObject* holder = engine.CreateObject("Holder");
    // An offset parent separates local from world space: the cube ends at local (0, 2, 4) but
    // world (10, 2, 4).
    holder->transform().position({10, 0, 0});
    GameObject* cubeObject = engine.CreateObject("Cube", &holder->transform());
    cubeObject->SetActive(false);
    auto* cube = cubeObject->AddComponent<CubeMoveTo>();
    cube->TargetPos = {0, 2, 4};
    cube->AnimationType = Ease::Linear;
    GameObject* gate = engine.CreateObject("Gate", &holder->transform());
    auto* rotator = gate->AddComponent<ObjectRotateTo>();
    rotator->TargetRot = {0, 0, 90};
    GameObject* shown = engine.CreateObject("Shown");
    shown->SetActive(false);

    auto* action = engine.CreateObject("CubeTrigger")->AddComponent<CubeTriggerAction>();
    action->TargetScript = Ref<CubeMoveTo>(cube);
    action->SetActiveTarget = Ref<GameObject>(shown);
    action->TargetRotScript = Ref<ObjectRotateTo>(rotator);
    action->OnTriggerEnter(*car);
    EXPECT_TRUE(cubeObject->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    Run(0.15);
    // Half the way after 0.15 s means a 0.3 s tween, so the further 0.2 s below ends past its
    // finish.
    ExpectNear(cubeObject->transform().localPosition(), {0, 1, 2});  // linear: halfway
    Run(0.2);
    ExpectNear(cubeObject->transform().localPosition(), {0, 2, 4});
    ExpectNear(cubeObject->transform().position(), {10, 2, 4});
    ExpectNear(gate->transform().localEulerAngles(), {0, 0, 90});

    // A trigger with nothing set, and one whose targets are gone, do nothing.
    auto* empty = engine.CreateObject("Empty")->AddComponent<CubeTriggerAction>();
    empty->OnTriggerEnter(*car);
    // The cube and the gate are children of the holder and go with it, so the action is left with
    // references to dead objects, while Shown still exists.
    engine.Destroy(holder);
    engine.Frame(kFrame);
    action->OnTriggerEnter(*car);
    Run(0.5);
}

TEST_F(TweenedPieces, DoorsSwingOpenBothWaysOverOneSecond) {
    auto* door = engine.CreateObject("Door")->AddComponent<DoorOpenAnimation>();
    GameObject* frame = engine.CreateObject("Frame");
    frame->transform().eulerAngles({0, 30, 0});
    GameObject* left = engine.CreateObject("Left", &frame->transform());
    GameObject* right = engine.CreateObject("Right", &frame->transform());
    door->LeftDoor = Ref<GameObject>(left);
    door->RightDoor = Ref<GameObject>(right);
    GameObject* stranger = engine.CreateObject("Crate");
    door->OnTriggerEnter(*stranger->AddComponent<BoxCollider>());  // no tag test
    Run(0.5);
    // The sine ease in-out is half way at half time.
    EXPECT_NEAR(left->transform().localEulerAngles().y, 70.0f, 0.5f);
    // Mirror of the left door: angles read back in 0 to 360, so -70 appears as 290 and -140 as
    // 220.
    EXPECT_NEAR(right->transform().localEulerAngles().y, 290.0f, 0.5f);
    Run(0.6);
    EXPECT_NEAR(left->transform().localEulerAngles().y, 140.0f, 1e-3f);
    EXPECT_NEAR(right->transform().localEulerAngles().y, 220.0f, 1e-3f);
    // The doors turn in local space: the frame's 30 plus 140 gives 170 in the world.
    EXPECT_NEAR(left->transform().eulerAngles().y, 170.0f, 1e-3f);
}

}  // namespace
}  // namespace sw::game::test
