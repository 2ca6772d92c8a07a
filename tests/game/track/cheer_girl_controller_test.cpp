/*
 * Checks that spectators stay frozen until the finish camera raises its cheer event, that each
 * then dances its own number, and that a destroyed one drops off the event. The fixture creates
 * the camera object first; the tests then add girls and run a frame before looking at any effect.
 */
#include "game/track/cheer_girl_controller.hpp"

#include <gtest/gtest.h>

#include "game/camera/cinematic_camera_movement.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/animator.hpp"

namespace sw::game::test {
namespace {

struct CheerTest : ::testing::Test {
    Engine engine;
    CinematicCameraMovement* camera = nullptr;

    void SetUp() override {
        camera = engine.CreateObject("Finish")->AddComponent<CinematicCameraMovement>();
    }
    CheerGirlController* Girl(int dance) {
        GameObject* o = engine.CreateObject("Girl");
        o->AddComponent<Animator>();
        auto* girl = o->AddComponent<CheerGirlController>();
        // A number fixed by the test, so the DanceState read back after the cheer can be compared
        // exactly.
        girl->random = dance;
        return girl;
    }
    static Animator& AnimatorOf(CheerGirlController* girl) {
        return *girl->GetComponent<Animator>();
    }
};

TEST_F(CheerTest, SpectatorsStandStillUntilTheCheerThenDanceTheirOwnDance) {
    CheerGirlController* first = Girl(2);
    CheerGirlController* second = Girl(5);
    engine.Frame(1.0 / 60.0);
    for (CheerGirlController* girl : {first, second}) {
        EXPECT_FALSE(AnimatorOf(girl).enabled());
        EXPECT_EQ(girl->anim.Get(), &AnimatorOf(girl));
    }
    camera->cheerGrils.Raise();
    for (CheerGirlController* girl : {first, second}) {
        EXPECT_TRUE(AnimatorOf(girl).enabled());
        EXPECT_EQ(AnimatorOf(girl).GetInteger("DanceState"), girl->random);
    }
}

TEST_F(CheerTest, ARemovedSpectatorLeavesTheCheer) {
    // Counting from here keeps the test independent of listeners the event may already hold.
    const std::size_t before = camera->cheerGrils.size();
    CheerGirlController* gone = Girl(1);
    CheerGirlController* stays = Girl(3);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(camera->cheerGrils.size(), before + 2);
    engine.Destroy(&gone->gameObject());
    // The listener count is read only after this frame, which lets the destruction take effect.
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(camera->cheerGrils.size(), before + 1);
    camera->cheerGrils.Raise();  // must not reach the removed one
    EXPECT_EQ(AnimatorOf(stays).GetInteger("DanceState"), 3);
}

}  // namespace
}  // namespace sw::game::test
