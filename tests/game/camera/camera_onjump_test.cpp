/*
 * Calls a jump volume's trigger handlers directly with the car's collider and follows the camera's
 * pull-back, sideways swing and return. Make rebuilds the level with speed 2 and the given side.
 * While the follow camera is marked as jumping, the wall clip protector is off; both are back to
 * normal once the return is over.
 */
#include "game/camera/camera_onjump.hpp"

#include "tests/game/play/level_test_world.hpp"

namespace sw::game::test {
namespace {

struct CameraOnjumpTest : LevelWorld {
    CameraOnjump* jump = nullptr;
    Collider* carCollider = nullptr;

    void Make(int side) {
        engine.DestroyAll();
        Start();
        GameObject* volume = engine.CreateObject("Jump");
        volume->transform().position({200, 0, 0});
        jump = volume->AddComponent<CameraOnjump>();
        jump->speed = 2.0f;
        jump->rotationSide = side;
        engine.Frame(kFrame);
        carCollider = car()->GetComponent<Collider>();
    }
    FollowCamera& follow() { return *engine.FindObjectOfType<FollowCamera>(); }
};

TEST_F(CameraOnjumpTest, OneSecondIntoATwoSecondPullBack) {
    struct Case {
        int side;
        float yRot;
    };
    for (const Case c : {Case{0, 22.5f}, Case{1, -22.5f}, Case{2, 0.0f}}) {
        SCOPED_TRACE(c.side);
        Make(c.side);
        jump->OnTriggerEnter(*carCollider);
        EXPECT_TRUE(follow().jumping);
        EXPECT_FALSE(engine.FindObjectOfType<WallClipProtector>()->enabled());
        // Stops one frame short of a second: the distance goes from its resting 4 to 9.5 in this
        // time, about 0.09 a frame, so a frame more would miss the tolerance.
        Advance(1.0 - kFrame);
        EXPECT_NEAR(follow().distance, 9.5f, 1e-3f);
        EXPECT_NEAR(follow().height, 6.25f, 1e-3f);
        EXPECT_NEAR(jump->yRot, c.yRot, 1e-3f);
        // The swing turns the camera at yRot × 10 degrees a second.
        const float before = follow().heading();
        engine.Frame(kFrame);
        float turned = follow().heading() - before;
        if (turned > 180.0f) turned -= 360.0f;
        if (turned < -180.0f) turned += 360.0f;
        // At yRot 22.5 this is 22.5 · 10 / 60 = 3.75 degrees in the frame.
        EXPECT_NEAR(turned, jump->yRot * 10.0f * static_cast<float>(kFrame), 0.05f);
    }
}

TEST_F(CameraOnjumpTest, LeavingEasesBackInAQuarterOfTheTime) {
    Make(0);
    jump->OnTriggerEnter(*carCollider);
    Advance(1.0);
    jump->OnTriggerExit(*carCollider);
    // The return takes half a second, so this is half way, and the next 0.3 s go past its end.
    Advance(0.25);
    EXPECT_GT(follow().distance, 4.5f);
    EXPECT_TRUE(follow().jumping);
    Advance(0.3);
    EXPECT_FLOAT_EQ(follow().distance, 4.0f);
    EXPECT_FLOAT_EQ(follow().height, 2.5f);
    EXPECT_FALSE(follow().jumping);
    EXPECT_TRUE(engine.FindObjectOfType<WallClipProtector>()->enabled());
}

}  // namespace
}  // namespace sw::game::test
