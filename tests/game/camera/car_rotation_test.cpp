/*
 * Checks how a car stand turns under one finger: a drag that is mainly sideways changes yaw at 30
 * degrees a second, a vertical or diagonal one changes the tilt at 15, between −7 and 40. Drag
 * plays a whole gesture from touch to release, and ExpectPose compares both the component's
 * accumulated angles and the stand's actual rotation. Angles carry over from one drag to the next
 * until Make builds a new stand.
 */
#include "game/camera/car_rotation.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct CarRotationTest : ::testing::Test {
    Engine engine;
    Input& input = Input::For(engine);
    GameObject* stand = nullptr;
    CarRotation* rotation = nullptr;

    void Make() {
        engine.DestroyAll();
        stand = engine.CreateObject("CarStand");
        rotation = stand->AddComponent<CarRotation>();
    }
    void SetUp() override { Make(); }
    void TearDown() override { engine.DestroyAll(); }

    /// Finger 0 down, then moved by `step` every frame for `frames` frames.
    void Drag(glm::vec2 step, int frames) {
        glm::vec2 at{900, 500};
        input.TouchDown(0, at);
        engine.Frame(kFrame);
        for (int i = 0; i < frames; ++i) {
            at += step;
            input.TouchMove(0, at);
            engine.Frame(kFrame);
        }
        input.TouchUp(0);
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }
    /// The stand's rotation as it should be for a yaw and then a tilt about its own x.
    static glm::quat Pose(float yaw, float tilt) {
        // The right-hand factor acts first: tilt about x, then yaw about the world vertical.
        // Swapped, the tilt would be about the world's x and not the stand's own.
        return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
               glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0));
    }
    void ExpectPose(float yaw, float tilt) const {
        EXPECT_NEAR(rotation->_xDiff_Rot, yaw, 1e-3f);
        EXPECT_NEAR(rotation->_yDiff_Rot, tilt, 1e-3f);
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(stand->transform().rotation(), Pose(yaw, tilt))), 1.0f,
                    1e-6f);
    }
};

TEST_F(CarRotationTest, SidewaysDragTurnsThirtyDegreesASecondWhateverTheFingerSpeed) {
    // In the last case 30 sideways against 29 vertical is enough to make the whole drag a turn,
    // with no tilt.
    struct Case {
        std::string name;
        glm::vec2 step;
        float yaw;
    };
    // Half a second of dragging turns 15 degrees, however far the finger goes.
    const std::vector<Case> cases = {
        {"slow right", {1, 0}, 15},
        {"fast right", {250, 0}, 15},
        {"left", {-40, 0}, -15},
        {"mostly sideways", {30, -29}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        Drag(c.step, 30);
        ExpectPose(c.yaw, 0);
    }
}

TEST_F(CarRotationTest, VerticalDragTiltsWithinMinusSevenToForty) {
    struct Case {
        std::string name;
        glm::vec2 step;
        int frames;
        float tilt;
    };
    // Tilt runs at 15 degrees a second: 20 frames give 5. A second down would give −15 but stops
    // at −7, and ten seconds up would give 150 but stop at 40.
    const std::vector<Case> cases = {
        {"up for a second", {0, 5}, 60, 15},
        {"down for a second", {0, -5}, 60, -7},
        {"up for ten seconds", {0, 300}, 600, 40},
        {"mostly up", {20, 21}, 60, 15},
        // A drag along the diagonal counts as vertical.
        {"diagonal down", {-8, -8}, 20, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        Drag(c.step, c.frames);
        ExpectPose(0, c.tilt);
    }
}

TEST_F(CarRotationTest, TurnAndTiltCombineAboutTheWorldVerticalThenTheStandsOwnAxis) {
    Drag({0, 10}, 60);
    // 90 frames are 1.5 s, so 45 degrees to the left, on top of the 15 degrees of tilt kept from
    // the first drag.
    Drag({-10, 0}, 90);
    ExpectPose(-45, 15);
}

TEST_F(CarRotationTest, OnlyTheFirstFingerMovingCounts) {
    stand->transform().eulerAngles({0, 33, 0});
    input.TouchDown(0, {900, 500});
    input.TouchDown(1, {300, 500});
    engine.Frame(kFrame);
    for (int i = 0; i < 30; ++i) {
        input.TouchMove(1, {300.0f + 10.0f * i, 500});
        engine.Frame(kFrame);
    }
    EXPECT_FLOAT_EQ(rotation->_xDiff_Rot, 0.0f);
    // The stand keeps the pose of its scene until a drag turns it.
    EXPECT_NEAR(stand->transform().eulerAngles().y, 33.0f, 1e-3f);
}

}  // namespace
}  // namespace sw::game
