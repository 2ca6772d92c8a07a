/*
 * Drives a menu camera with simulated touches and checks how far it turns and tilts, where the
 * tilt stops and which touches it ignores. The fixture owns the engine; Make builds a camera with
 * finger 0 already down, and Drag moves that finger and runs one frame, so the rotation can be
 * read straight after. The last test leaves touches aside and times a routine that clears a flag
 * on a garage stand.
 */
#include "game/camera/camera_movement.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/menus/car_scroller.hpp"
#include "game/menus/upgrade_vechicle.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Brings an angle into −180..180, since Euler angles may read as 0..360: 357.8 becomes −2.2 and
// can be compared with a signed turn.
float Wrapped(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

struct CameraMovementTest : ::testing::Test {
    Engine engine;
    Input& input = Input::For(engine);
    GameObject* cameraObject = nullptr;
    CameraMovement* movement = nullptr;
    glm::vec2 finger{900, 500};

    void SetUp() override { Make(20.0f); }
    void TearDown() override { engine.DestroyAll(); }

    void Make(float tilt) {
        engine.DestroyAll();
        cameraObject = engine.CreateObject("MenuCamera");
        cameraObject->transform().eulerAngles({tilt, 0, 0});
        movement = cameraObject->AddComponent<CameraMovement>();
        // The finger goes down and a frame passes before any drag, so the next TouchMove is
        // movement of a finger already on the screen. The finger's position is not reset and goes
        // on from its last place.
        input.TouchDown(0, finger);
        engine.Frame(kFrame);
    }
    glm::vec3 Euler() const { return cameraObject->transform().eulerAngles(); }
    float Tilt() const { return Wrapped(Euler().x); }
    /// Moves finger 0 by `by` and runs the frame.
    void Drag(glm::vec2 by) {
        finger += by;
        input.TouchMove(0, finger);
        engine.Frame(kFrame);
    }
};

TEST_F(CameraMovementTest, SidewaysDragTurnsAboutTheVerticalAtMostTwentyTwoDegreesAFrame) {
    // The turn is dx / 60, cut off at 10, times 2.2 degrees: 300 pixels give 5 and so 11 degrees,
    // 6000 give 100, which is cut to 10 and so 22.
    struct Case {
        float dx;
        float turn;
    };
    // 60 pixels in a 1/60 s frame: 1 pixel-second of 10, a tenth of the largest step.
    for (const Case c : {Case{60, 2.2f}, Case{-60, -2.2f}, Case{300, 11.0f}, Case{6000, 22.0f}}) {
        SCOPED_TRACE(c.dx);
        Make(20.0f);
        const float yaw = Euler().y;
        Drag({c.dx, 0});
        EXPECT_NEAR(Wrapped(Euler().y - yaw), c.turn, 1e-3f);
        EXPECT_NEAR(Tilt(), 20.0f, 1e-3f);
    }
}

TEST_F(CameraMovementTest, IgnoresTwoFingersAndTouchesThatDidNotMove) {
    struct Case {
        std::string name;
        std::function<void(CameraMovementTest&)> act;
    };
    const std::vector<Case> cases = {
        {"finger held still", [](CameraMovementTest&) {}},
        {"second finger, both moving",
         [](CameraMovementTest& t) {
             t.input.TouchDown(1, {300, 300});
             // Runs the new finger's first frame here, so that both moves fall together into the
             // frame after act.
             t.engine.Frame(kFrame);
             t.input.TouchMove(0, {1200, 200});
             t.input.TouchMove(1, {600, 100});
         }},
        {"finger just down",
         [](CameraMovementTest& t) {
             t.input.TouchUp(0);
             t.engine.Frame(kFrame);
             t.engine.Frame(kFrame);
             t.input.TouchDown(2, {100, 100});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(20.0f);
        const glm::quat before = cameraObject->transform().rotation();
        c.act(*this);
        engine.Frame(kFrame);
        const glm::quat after = cameraObject->transform().rotation();
        EXPECT_NEAR(glm::dot(before, after), 1.0f, 1e-6f);
    }
}

TEST_F(CameraMovementTest, TiltStaysWithinZeroToFortyAndCanLeaveEitherEdge) {
    // Drag down tilts up to 40 and no further.
    for (int frame = 0; frame < 100; ++frame) {
        Drag({0, -60});
        ASSERT_LE(Tilt(), 40.0f + 1e-3f);
    }
    // A step is 2.2 degrees: from 20, nine steps reach 39.8 and a tenth would pass 40. A bound one
    // step below the edge holds whether that last step is dropped or shortened.
    EXPECT_GT(Tilt(), 40.0f - 2.2f - 1e-3f);
    // Drag up tilts back to 0 and no further.
    for (int frame = 0; frame < 100; ++frame) {
        Drag({0, 60});
        ASSERT_GE(Tilt(), -1e-3f);
    }
    EXPECT_LT(Tilt(), 2.2f + 1e-3f);
    // From the edge the view tilts down again.
    const float low = Tilt();
    Drag({0, -60});
    EXPECT_NEAR(Tilt(), low + 2.2f, 1e-3f);
}

TEST_F(CameraMovementTest, TiltedBackToTheHorizonItStillTiltsDown) {
    // Ten steps of 2.2 land on 0, or a hair below it, where the tilt reads as 359.9995.
    for (const float start : {22.0f, 21.9995f}) {
        SCOPED_TRACE(start);
        Make(start);
        for (int frame = 0; frame < 10; ++frame) Drag({0, 60});
        EXPECT_NEAR(Tilt(), 0.0f, 1e-3f);
        Drag({0, -60});
        // From 21.9995 the step ends at 2.1995, hence the wider tolerance. A limit check on the
        // raw 359.9995 would take the camera for tilted past 40 and hold it there.
        EXPECT_NEAR(Tilt(), 2.2f, 2e-3f);
    }
}

TEST_F(CameraMovementTest, SidewaysTurnOfATiltedCameraKeepsItsTilt) {
    // Turning about the world vertical keeps the tilt as it is while the heading changes.
    Make(30.0f);
    for (int frame = 0; frame < 20; ++frame) Drag({300, 0});
    EXPECT_NEAR(Wrapped(Euler().y), Wrapped(20 * 11.0f), 1e-2f);
    EXPECT_NEAR(Tilt(), 30.0f, 1e-3f);
    // Turning about the tilted camera's own axis would build up roll, which would show here.
    EXPECT_NEAR(Wrapped(Euler().z), 0.0f, 1e-3f);
}

TEST_F(CameraMovementTest, UpgradeCarPermissionLetsTheGarageStandSpinAgainAfterTwoSeconds) {
    GameObject* garage = engine.CreateObject("Garage");
    garage->SetActive(false);
    auto* stand = garage->AddComponent<CarScroller>();
    garage->AddComponent<UpgradeVechicle>()->carUpgrade = Ref<CarScroller>(stand);
    garage->SetActive(true);
    stand->permissionFromCarRotaionScript = true;

    const RoutineHandle wait = movement->StartRoutine(movement->UpgradeCarPermission());
    // 119 frames are 1.983 s, just short of the two seconds; the two frames further down reach
    // 2.017 s and leave room for rounding in the summed time.
    for (int frame = 0; frame < 119; ++frame) engine.Frame(kFrame);
    EXPECT_TRUE(wait.IsRunning());
    EXPECT_TRUE(stand->permissionFromCarRotaionScript);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_FALSE(stand->permissionFromCarRotaionScript);
}

}  // namespace
}  // namespace sw::game
