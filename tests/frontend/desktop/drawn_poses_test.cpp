/*
 * Pins how far things are drawn from where the simulation holds them when a frame falls between
 * two physics steps. The fixture runs a moving car for a few frames and then gathers the poses.
 * The tests compare corrected positions with the raw transforms, and gather again with fractions
 * of their own. Gathering has to follow the frames, since it takes the state they leave behind.
 */
#include <gtest/gtest.h>

#include "frontend/desktop/drawn_poses.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw {
namespace {

using test::PhysicsScene;

// Column 3 of the matrix is the world position with w = 1, so the correction's translation counts
// as well as its rotation. It multiplies from the left because it acts in world space.
glm::vec3 DrawnAt(const DrawnPoses& poses, const Transform& t) {
    return glm::vec3(poses.CorrectionOf(t) * t.localToWorldMatrix()[3]);
}

// A car sliding along x at 10 m/s with a wheel below it, an unrelated prop, and a follow
// camera behind; frames at 60 Hz against 50 Hz steps.
struct SlidingCar : ::testing::Test {
    PhysicsScene s;
    GameObject* car = s.Box("Car", {0, 10, 0}, {2, 1, 4}, 1000.0f);
    GameObject* wheel = s.engine.CreateObject("Wheel", &car->transform());
    GameObject* prop = s.engine.CreateObject("Prop");
    GameObject* camera = s.engine.CreateObject("Camera");
    GameObject* lens = s.engine.CreateObject("Lens", &camera->transform());  // on the rig
    DrawnPoses poses;

    void SetUp() override {
        s.world.gravity({0, 0, 0});
        car->GetComponent<Rigidbody>()->velocity({10, 0, 0});
        wheel->transform().localPosition({1, -0.5f, 1.5f});
        camera->AddComponent<FollowCamera>()->target.Reset(&car->transform());
        // Seven frames are 0.1167 s: five steps of 0.02 s and 0.0167 s over, so the last frame
        // does not land on a step.
        for (int i = 0; i < 7; ++i) s.engine.Frame(1.0 / 60.0);
        // A fatal failure here keeps the test body from running.
        ASSERT_GT(s.engine.physicsInterpolation(), 0.05);
        poses.Gather(s.engine);
    }
};

TEST_F(SlidingCar, BodyAndWhatRidesOnItAreDrawnBetweenStepsAndTheCameraMovesWithThem) {
    const double f = s.engine.physicsInterpolation();
    // One step behind the body, by the unspent share of a step: 0.2 m × (1 − f).
    const glm::vec3 lag(-0.2f * static_cast<float>(1.0 - f), 0, 0);
    const glm::vec3 carAt = car->transform().position();
    EXPECT_NEAR(glm::length(DrawnAt(poses, car->transform()) - (carAt + lag)), 0.0f, 2e-3f);
    EXPECT_NEAR(
        glm::length(DrawnAt(poses, wheel->transform()) - (wheel->transform().position() + lag)),
        0.0f, 2e-3f);
    // Compared exactly: without a body above it, the prop must not move by even a rounding error.
    EXPECT_EQ(DrawnAt(poses, prop->transform()), prop->transform().position());
    EXPECT_NEAR(glm::length(poses.CameraShift(*camera) - lag), 0.0f, 2e-3f);
    EXPECT_NEAR(glm::length(poses.CameraShift(*lens) - lag), 0.0f, 2e-3f);
    EXPECT_EQ(poses.CameraShift(*prop), glm::vec3(0.0f)) << "a camera that follows nothing";
}

TEST_F(SlidingCar, FractionsSpanTheLastStepAndNothingShiftsWithoutAWorld) {
    const glm::vec3 carAt = car->transform().position();
    // Fraction 0 is the previous step, 10 m/s × 0.02 s = 0.2 m back; fraction 1 is the current
    // one.
    poses.Gather(s.engine, 0.0);
    EXPECT_NEAR(DrawnAt(poses, car->transform()).x, carAt.x - 0.2f, 2e-3f);
    poses.Gather(s.engine, 1.0);
    EXPECT_NEAR(DrawnAt(poses, car->transform()).x, carAt.x, 2e-3f);

    Engine bare;
    GameObject* o = bare.CreateObject("Lone");
    // The same object still held the car's poses, so this also shows that gathering drops the old
    // ones.
    poses.Gather(bare);
    EXPECT_TRUE(poses.empty());
    EXPECT_EQ(poses.CorrectionOf(o->transform()), glm::mat4(1.0f));
}

}  // namespace
}  // namespace sw
