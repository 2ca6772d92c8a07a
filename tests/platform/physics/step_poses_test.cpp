/*
 * Tests how physics bodies are drawn between fixed 50 Hz steps when frames come at another rate.
 * PoseBetween is tried alone on pairs of poses, then the blend is followed through DrawnPose,
 * which mixes a body's last two step poses by the fraction that physicsInterpolation reports after
 * a frame. DrawnPose returns false where there is no pair to blend, such as after a single step or
 * when code has moved the transform since. The last test checks the fraction itself, carrying
 * leftover time from case to case.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw {
namespace {

using test::PhysicsScene;

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Turns +z by q and measures its heading in the xz plane, so Yaw(90) sends it to (1, 0, 0) and
// gives back 90. The result lies between -180 and 180, and q and -q give the same answer.
float YawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(PoseBetween, BlendsPlaceAndTurnAndTreatsLongMovesAsPlacements) {
    struct Case {
        const char* name;
        BodyPose from, to;
        float fraction;
        glm::vec3 position;
        float yaw;
    };
    const Case cases[] = {
        {"start", {{0, 0, 0}, Yaw(0)}, {{1, 0, 0}, Yaw(90)}, 0.0f, {0, 0, 0}, 0.0f},
        {"end", {{0, 0, 0}, Yaw(0)}, {{1, 0, 0}, Yaw(90)}, 1.0f, {1, 0, 0}, 90.0f},
        {"middle", {{0, 0, 0}, Yaw(0)}, {{1, 2, 0}, Yaw(90)}, 0.5f, {0.5f, 1, 0}, 45.0f},
        // 170° to -170° is 20° the short way, through 180°, not 340° back through 0°.
        {"short way round", {{0, 0, 0}, Yaw(170)}, {{0, 0, 0}, Yaw(-170)}, 0.5f, {0, 0, 0}, 180.0f},
        // The same rotation written with the opposite sign must not spin the body round.
        {"double cover", {{0, 0, 0}, Yaw(10)}, {{0, 0, 0}, -Yaw(30)}, 0.5f, {0, 0, 0}, 20.0f},
        {"fraction past the end is clamped",
         {{0, 0, 0}, Yaw(0)},
         {{2, 0, 0}, Yaw(0)},
         1.5f,
         {2, 0, 0},
         0.0f},
        {"jump is not smeared",
         {{0, 0, 0}, Yaw(0)},
         {{30, 0, 0}, Yaw(90)},
         0.25f,
         {30, 0, 0},
         90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 5 m limit separates the cases: moves up to about 2.2 m are blended, while the 30 m
        // jump must give the end pose, turn included, even at fraction 0.25.
        const BodyPose p = PoseBetween(c.from, c.to, c.fraction, 5.0f);
        EXPECT_NEAR(glm::length(p.position - c.position), 0.0f, 1e-4f);
        float yaw = YawOf(p.rotation);
        // Rounding can put a half turn on either side of the atan2 seam, so -179.99 is folded to
        // 180.01 before comparing.
        if (c.yaw == 180.0f && yaw < 0) yaw += 360.0f;
        EXPECT_NEAR(yaw, c.yaw, 0.01f);
        EXPECT_NEAR(glm::length(p.rotation), 1.0f, 1e-5f);
    }
}

TEST(StepPoses, FallingBodyIsDrawnBetweenItsLastTwoSteps) {
    PhysicsScene s;
    GameObject* ball = s.Ball("Ball", {0, 50, 0}, 0.5f, 1.0f);
    auto* rb = ball->GetComponent<Rigidbody>();
    BodyPose drawn;
    s.Steps(1);
    EXPECT_FALSE(s.world.DrawnPose(*rb, 0.5, drawn)) << "one step gives no pair to draw between";
    float previousY = ball->transform().position().y;
    s.Steps(1);
    float lastY = ball->transform().position().y;

    // Frames at 60 Hz against 50 Hz steps.
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 12; ++i) {
        const std::uint64_t steps = s.world.stepCount();
        const float before = ball->transform().position().y;
        s.engine.Frame(frame);
        // A frame adds 5/6 of a step to a remainder below one, so it runs one step or none. That
        // is why the height read before the frame is exactly where the previous step ended; longer
        // frames would break this.
        if (s.world.stepCount() != steps) {
            previousY = before;
            lastY = ball->transform().position().y;
        }
        const double f = s.engine.physicsInterpolation();
        ASSERT_TRUE(s.world.DrawnPose(*rb, f, drawn)) << "frame " << i;
        EXPECT_NEAR(drawn.position.y, previousY + (lastY - previousY) * static_cast<float>(f),
                    1e-4f)
            << "frame " << i;
        // Drawn one step behind, never ahead of the body.
        EXPECT_GE(drawn.position.y, lastY - 1e-5f);
    }
}

TEST(StepPoses, TransformsMovedByCodeOrBodiesGoneAreDrawnAsTheyStand) {
    PhysicsScene s;
    GameObject* ball = s.Ball("Ball", {0, 50, 0}, 0.5f, 1.0f);
    GameObject* other = s.Ball("Other", {5, 50, 0}, 0.5f, 1.0f);
    auto* rb = ball->GetComponent<Rigidbody>();
    s.Steps(3);
    BodyPose drawn;
    // Shows that a pair exists before the move, so the refusal below comes from the move alone.
    ASSERT_TRUE(s.world.DrawnPose(*rb, 0.5, drawn));

    // A respawn between steps: the new place shows at once, not blended from the old.
    ball->transform().position({0, 10, 0});
    EXPECT_FALSE(s.world.DrawnPose(*rb, 0.5, drawn));
    // Forty metres in one step is a placement: drawn where it landed, not swept there.
    s.Steps(1);
    // Fraction 0 would show the old place near 50 if the two poses were blended. The tolerance at
    // 10 covers the fall within the step, at most about 0.016 m.
    ASSERT_TRUE(s.world.DrawnPose(*rb, 0.0, drawn));
    EXPECT_NEAR(drawn.position.y, 10.0f, 0.05f);

    // Disabled bodies are not stepped and are forgotten.
    const std::size_t tracked = s.world.stepPoses().size();
    other->GetComponent<Rigidbody>()->enabled(false);
    s.Steps(1);
    EXPECT_EQ(s.world.stepPoses().size(), tracked - 1);
    other->GetComponent<Rigidbody>()->enabled(true);
    s.Steps(1);
    EXPECT_FALSE(s.world.DrawnPose(*other->GetComponent<Rigidbody>(), 0.5, drawn))
        << "a body back after missed steps has no pair yet";
    s.engine.Destroy(other);  // gone at the end of the frame, after its step
    // The destroyed body is still present for the first of these steps, so only the second can
    // drop its entry.
    s.Steps(2);
    EXPECT_EQ(s.world.stepPoses().size(), tracked - 1);
}

TEST(StepPoses, KinematicMoverDrivenAtTheStepIsDrawnSmoothlyOneMovedEveryFrameAsItIs) {
    PhysicsScene s;
    GameObject* stepped = s.Box("Stepped", {0, 0, 0}, {1, 1, 1}, 0.0f, true);
    stepped->AddComponent<test::StepMover>()->velocity = {10, 0, 0};
    GameObject* framed = s.Box("Framed", {0, 5, 0}, {1, 1, 1}, 0.0f, true);
    // Moves in OnUpdate, after the frame's steps, so the transform no longer matches the pose the
    // last step left.
    struct FrameMover : Component {
        void OnUpdate() override {
            transform().position(transform().position() + glm::vec3(0.1f, 0, 0));
        }
    };
    framed->AddComponent<FrameMover>();
    const double frame = 1.0 / 60.0;
    // Four frames make 3 1/3 steps: enough for a pair, with a fraction of 1/3 that puts the
    // stepped box at x - 0.133.
    for (int i = 0; i < 4; ++i) s.engine.Frame(frame);
    BodyPose drawn;
    const double f = s.engine.physicsInterpolation();
    ASSERT_TRUE(s.world.DrawnPose(*stepped->GetComponent<Rigidbody>(), f, drawn));
    // 10 m/s: the last step ended at x, the one before at x - 0.2.
    const float x = stepped->transform().position().x;
    EXPECT_NEAR(drawn.position.x, x - 0.2f + 0.2f * static_cast<float>(f), 1e-4f);
    EXPECT_FALSE(s.world.DrawnPose(*framed->GetComponent<Rigidbody>(), f, drawn));
}

TEST(EngineStepFraction, IsTheUnspentShareOfAStepAndStandsStillWithTime) {
    Engine engine;
    PhysicsWorld::For(engine);
    struct Case {
        double frame;
        double timeScale;
        double fraction;  // after this frame
    };
    // 50 Hz steps: frames of 1/60 leave 5/6, 4/6, 3/6 ... of a step over.
    const Case cases[] = {
        {1.0 / 60.0, 1.0, 5.0 / 6.0},
        {1.0 / 60.0, 1.0, 4.0 / 6.0},
        {1.0 / 60.0, 1.0, 3.0 / 6.0},
        {0.1, 0.0, 3.0 / 6.0},
        {0.01, 1.0, 0.0},
        {0.015, 0.5, 0.375},
        {0.1, 1.0, 0.375},
        {0.005, 1.0, 0.625},
    };
    int i = 0;
    // The order matters because all cases share one engine. From 3/6, a frame of 0.01 s adds half
    // a step and leaves 0; 0.015 s at half speed then adds 0.375, 0.1 s adds five whole steps and
    // changes nothing, and 0.005 s adds 0.25 to reach 0.625.
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        engine.clock().timeScale(c.timeScale);
        engine.Frame(c.frame);
        EXPECT_NEAR(engine.physicsInterpolation(), c.fraction, 1e-6);
        EXPECT_GE(engine.physicsInterpolation(), 0.0);
        EXPECT_LT(engine.physicsInterpolation(), 1.0);
    }
}

}  // namespace
}  // namespace sw
