/*
 * Tests a touch-driven rig that carries the menu camera: drags add yaw and pitch, the turn coasts
 * and decays after them, pitch keeps within 10 to 80, and the rig drifts back to its target
 * position. Make sets the screen width and builds the rig with its camera; StartDrag leaves a move
 * pending, and YawStep runs the frame that takes it up and returns the change. The decay tests
 * depend on that split, since they measure a step against the one before it.
 */
#include "game/camera/camera_touch_movement_control.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// A rig at the root with its camera as first child, on a screen `width` pixels wide.
struct CameraTouchMovementControlTest : ::testing::Test {
    Engine engine;
    Input& input = Input::For(engine);
    GameObject* rigObject = nullptr;
    CameraTouchMovementControl* rig = nullptr;

    void Make(glm::vec3 euler = {45, 0, 0}, int width = 1920) {
        DeviceOf(engine).screenWidth = width;
        rigObject = engine.CreateObject("Rig");
        rigObject->transform().eulerAngles(euler);
        engine.CreateObject("MenuCamera", &rigObject->transform())->AddComponent<Camera>();
        // Comes last, because the component takes its camera child as it is created; the camera
        // has to be there already.
        rig = rigObject->AddComponent<CameraTouchMovementControl>();
    }
    void TearDown() override { engine.DestroyAll(); }

    glm::vec3 Euler() const { return rigObject->transform().eulerAngles(); }
    float Pitch() const { return Euler().x; }
    float Yaw() const { return Euler().y; }
    /// Change of yaw over one frame, −180..180.
    float YawStep() {
        const float before = Yaw();
        engine.Frame(kFrame);
        float step = Yaw() - before;
        if (step > 180.0f) step -= 360.0f;
        if (step < -180.0f) step += 360.0f;
        return step;
    }
    /// Finger 0 down at `at`, then moved by `by` in the next frame.
    void StartDrag(glm::vec2 at, glm::vec2 by) {
        input.TouchDown(0, at);
        // A frame between touch and move makes them two events. The move itself waits for the
        // caller's next frame, so the first step can be measured.
        engine.Frame(kFrame);
        input.TouchMove(0, at + by);
    }
};

TEST_F(CameraTouchMovementControlTest, InstanceAndCameraAreTakenWhenCreated) {
    Make();
    EXPECT_EQ(CameraTouchMovementControl::Instance, rig);
    ASSERT_NE(rig->cameraObject(), nullptr);
    EXPECT_EQ(rig->cameraObject()->name(), "MenuCamera");
    engine.Destroy(rigObject);
    engine.Frame(kFrame);
    EXPECT_EQ(CameraTouchMovementControl::Instance, nullptr);
}

TEST_F(CameraTouchMovementControlTest, PitchStaysWithinLimitsHoweverFarTheFingerGoes) {
    struct Case {
        std::string name;
        float startPitch;
        float dyPerFrame;
        float endPitch;
    };
    // At 3 pixels a frame the pitch rises 3 · 0.1 · 0.9 = 0.27 degrees, so the 35 degrees to the
    // limit take about 130 of the 600 frames.
    const std::vector<Case> cases = {
        {"drag down raises the pitch", 45, -400, 80},
        {"drag up lowers it", 45, 400, 10},
        {"slow drag down", 45, -3, 80},
        // A rig tipped up a little reads 355; it must come to the lower limit, not the upper.
        {"rig tipped up starts at the lower limit", -5, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.DestroyAll();
        Make({c.startPitch, 0, 0});
        glm::vec2 at{900, 500};
        input.TouchDown(0, at);
        for (int frame = 0; frame < 600; ++frame) {
            at.y += c.dyPerFrame;
            input.TouchMove(0, at);
            engine.Frame(kFrame);
            // Checked in each frame, so that an overshoot corrected later is caught too; for the
            // rig starting at 355 the first frame must already bring it to 10.
            ASSERT_GE(Pitch(), 10.0f - 1e-3f) << "frame " << frame;
            ASSERT_LE(Pitch(), 80.0f + 1e-3f) << "frame " << frame;
        }
        EXPECT_NEAR(Pitch(), c.endPitch, 1e-3f);
        EXPECT_NEAR(Euler().z, 0.0f, 1e-3f);
        input.TouchUp(0);
        engine.Frame(kFrame);
    }
}

TEST_F(CameraTouchMovementControlTest, ReleasedMidDragTheTurnDecaysFivePercentYawTenPercentPitch) {
    Make({45, 0, 0});
    StartDrag({900, 500}, {100, 20});
    // One frame's drag of d pixels turns 0.95 · 0.1 · d that frame; dragging up lowers pitch.
    const float pitchBefore = Pitch();
    float yaw = YawStep();
    EXPECT_NEAR(yaw, 9.5f, 1e-3f);
    float pitch = Pitch() - pitchBefore;
    // 20 pixels up give 20 · 0.1 · 0.9 = 1.8 degrees, the factor 0.9 being the pitch's ten percent
    // decay.
    EXPECT_NEAR(pitch, -1.8f, 1e-3f);
    EXPECT_TRUE(rig->dragging());

    input.TouchUp(0);
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        const float p0 = Pitch();
        const float nextYaw = YawStep();
        const float nextPitch = Pitch() - p0;
        EXPECT_FALSE(rig->dragging());
        // Compared with the step just measured, not with a power of 0.95 from the start, so
        // rounding errors do not add up.
        EXPECT_NEAR(nextYaw, yaw * 0.95f, 1e-3f);
        EXPECT_NEAR(nextPitch, pitch * 0.9f, 1e-3f);
        yaw = nextYaw;
        pitch = nextPitch;
    }
    EXPECT_GT(yaw, 3.0f);
}

TEST_F(CameraTouchMovementControlTest, FingerHeldStillKeepsTheTurnCoasting) {
    Make();
    StartDrag({900, 500}, {40, 0});
    // Takes up the drag itself: 40 pixels set a speed of 4 and turn 4 · 0.95 = 3.8 degrees. The
    // next frame has no movement and turns 3.61.
    engine.Frame(kFrame);
    const float first = YawStep();
    EXPECT_NEAR(first, 4.0f * 0.95f * 0.95f, 1e-3f);
    EXPECT_TRUE(rig->dragging());
    EXPECT_NEAR(YawStep(), first * 0.95f, 1e-3f);
}

TEST_F(CameraTouchMovementControlTest, LeavingTheBandSecondFingerAndCancelEndTheDrag) {
    struct Case {
        std::string name;
        std::function<void(Input&)> end;
        // Whether the second finger counts as inside the band: at x = 900 on an 800 pixel screen
        // it ends the drag but is not counted.
        bool twoFingers;
    };
    // The screen is 800 pixels wide; the band is its whole width, edges excluded.
    const std::vector<Case> cases = {
        {"past the right edge",
         [](Input& in) {
             in.TouchMove(0, {850, 500});
         },
         false},
        {"onto the left edge",
         [](Input& in) {
             in.TouchMove(0, {0, 500});
         },
         false},
        {"second finger",
         [](Input& in) {
             in.TouchDown(1, {600, 300});
         },
         true},
        {"second finger off screen",
         [](Input& in) {
             in.TouchDown(1, {900, 300});
         },
         false},
        {"cancelled", [](Input& in) { in.CancelTouches(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.DestroyAll();
        Make({45, 0, 0}, 800);
        StartDrag({400, 500}, {30, 0});
        engine.Frame(kFrame);
        ASSERT_TRUE(rig->dragging());

        c.end(input);
        float yaw = YawStep();
        EXPECT_FALSE(rig->dragging());
        EXPECT_EQ(rig->twoFingersInBand(), c.twoFingers);
        // With the drag over, the same finger moving again only lets the turn decay.
        input.TouchUp(1);
        engine.Frame(kFrame);
        // Allows for the frame just run, whose step was not measured.
        yaw *= 0.95f;
        for (int frame = 0; frame < 5; ++frame) {
            // The finger goes from 300 to 140, well inside the band. A drag taken up again would
            // turn about −3.8 degrees for 40 pixels and break the pure decay.
            input.TouchMove(0, {300.0f - 40.0f * frame, 500});
            const float next = YawStep();
            EXPECT_NEAR(next, yaw * 0.95f, 1e-3f) << frame;
            yaw = next;
        }
        EXPECT_FALSE(rig->dragging());
        input.TouchUp(0);
        engine.Frame(kFrame);
    }
}

TEST_F(CameraTouchMovementControlTest, SwitchingOnResetsTheRotationOnlyWhenAsked) {
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        engine.DestroyAll();
        Make({30, 70, 0});
        rig->Is_ResetRot = reset;
        engine.Frame(kFrame);
        rigObject->SetActive(false);
        // Turned while switched off, and checked without a frame in between: the reset has to
        // happen inside SetActive(true).
        rigObject->transform().eulerAngles({50, 120, 0});
        rigObject->SetActive(true);
        const glm::vec3 expected = reset ? glm::vec3(0, 0, 0) : glm::vec3(50, 120, 0);
        EXPECT_NEAR(Euler().x, expected.x, 1e-3f);
        EXPECT_NEAR(Euler().y, expected.y, 1e-3f);
    }
}

TEST_F(CameraTouchMovementControlTest, RigDriftsToItsTargetPosition) {
    Make();
    rigObject->transform().localPosition({10, 0, -4});
    engine.Frame(kFrame);
    // A frame takes off 2 · dt of the distance: 10 becomes 10 · (1 − 2/60) = 9.667. After 600 more
    // frames less than a millionth is left.
    const float keep = 1.0f - 2.0f * static_cast<float>(kFrame);
    EXPECT_NEAR(rigObject->transform().localPosition().x, 10.0f * keep, 1e-4f);
    EXPECT_NEAR(rigObject->transform().localPosition().z, -4.0f * keep, 1e-4f);
    for (int frame = 0; frame < 600; ++frame) engine.Frame(kFrame);
    EXPECT_LT(glm::length(rigObject->transform().localPosition()), 1e-3f);
}

}  // namespace
}  // namespace sw::game
