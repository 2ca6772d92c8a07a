/*
 * Covers two effects of the finish camera once On is set: what it does to the car's speed and how
 * slowly it pulls the follow camera back. The first test starts one car slow and one fast, and
 * reads the speed after the first physics step and again half a second later. The second watches
 * distance and height over forty seconds.
 */
#include "game/camera/cinematic_camera_movement.hpp"

#include "tests/game/play/level_test_world.hpp"

namespace sw::game::test {
namespace {

struct CinematicCameraMovementTest : LevelWorld {};

TEST_F(CinematicCameraMovementTest, SlowCrossingIsPushedOnThenBrakedAFastOneBrakedAtOnce) {
    struct Case {
        float speed;
        bool pushed;
    };
    for (const Case c : {Case{2.0f, true}, Case{20.0f, false}}) {
        SCOPED_TRACE(c.speed);
        engine.DestroyAll();
        Start();
        // In the air, with no gravity: only the finish camera changes the car's speed.
        body().useGravity = false;
        body().position({0, 50, 0});
        GameObject* center = engine.CreateObject("center");
        center->transform().position({0, 50, 60});
        auto* finish = CinematicCameraMovement::instance;
        finish->center = Ref<Transform>(&center->transform());
        engine.Frame(kFrame);
        body().velocity({0, 0, c.speed});
        finish->On = true;
        // Frames until the first physics step with `On` has run.
        const auto steps = physics.stepCount();
        while (physics.stepCount() == steps) engine.Frame(kFrame);
        const float first = glm::length(body().velocity());
        if (c.pushed) {
            // A speed of 2 is raised to 8 at once, and the car does not count as arrived yet; 20
            // is braked straight away to below 12.
            EXPECT_NEAR(first, 8.0f, 0.05f);
            EXPECT_FALSE(finish->carReached);
        } else {
            EXPECT_LT(first, c.speed * 0.6f);
            EXPECT_TRUE(finish->carReached);
        }
        Advance(0.5);
        EXPECT_TRUE(finish->carReached);
        EXPECT_LT(glm::length(body().velocity()), 3.0f);
    }
}

TEST_F(CinematicCameraMovementTest, FinishPullBackReachesItsEndAfterFortySeconds) {
    Start();
    auto* finish = CinematicCameraMovement::instance;
    finish->On = true;
    Advance(20.0);
    FollowCamera& follow = *engine.FindObjectOfType<FollowCamera>();
    // Half way in time is half way in distance: between 4 and 5.5 lies 4.75.
    EXPECT_NEAR(follow.distance, 4.75f, 0.02f);
    // Goes 0.1 s past the end, where the values rest, so they can be compared closely.
    Advance(20.1);
    EXPECT_FLOAT_EQ(follow.distance, 5.5f);
    EXPECT_FLOAT_EQ(follow.height, 3.5f);
    EXPECT_TRUE(follow.jumping);
}

}  // namespace
}  // namespace sw::game::test
