#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/chase_framing.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kAspect = 16.0f / 9.0f;

// The play camera as the worlds build it: a rig that follows the car, aiming above its
// roof, with the lens on it. The car drives straight along +z at a set speed.
struct Chase {
    Engine engine;
    GameObject* car = engine.CreateObject("Car");
    GameObject* rig = engine.CreateObject("CameraRig");
    FollowCamera* follow = rig->AddComponent<FollowCamera>();
    GameObject* lens = engine.CreateObject("MainCamera", &rig->transform());
    Camera* camera = lens->AddComponent<Camera>();
    ChaseFraming* framing = lens->AddComponent<ChaseFraming>();
    float speed = 0.0f;  // m/s

    explicit Chase(const std::string& preset = "near") {
        FollowCameraPreset::For(engine) = FollowCameraPreset::Named(preset);
        follow->lookHeight = 1.35f;
        follow->SetTarget(&car->transform());
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Transform& t = car->transform();
            t.position(t.position() + glm::vec3(0, 0, speed * static_cast<float>(kFrame)));
            engine.Frame(kFrame);
        }
    }
    // Where a world point falls on the screen: x, y from −1 (left, bottom) to 1 (right,
    // top); z is its depth in front of the lens, metres.
    glm::vec3 Screen(const glm::vec3& world) const {
        const Transform& t = lens->transform();
        const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
        const float tanHalf = std::tan(glm::radians(camera->fieldOfView * 0.5f));
        return {local.x / (local.z * tanHalf * kAspect), local.y / (local.z * tanHalf), local.z};
    }
    float LensDistance() const {
        return glm::length(lens->transform().position() - car->transform().position());
    }
};

// At every preset and speed the car sits in the lower third, in the middle, and the road
// 40 m ahead shows above it.
TEST(ChaseFraming, KeepsTheCarInTheLowerThirdWithTheRoadAheadInView) {
    for (const std::string& preset : FollowCameraPreset::Names()) {
        for (float speed : {0.0f, 12.0f, 30.0f, 60.0f}) {
            SCOPED_TRACE(preset + " at " + std::to_string(speed) + " m/s");
            Chase c(preset);
            c.speed = speed;
            c.Run(8.0);
            const glm::vec3 carPosition = c.car->transform().position();
            const glm::vec3 car = c.Screen(carPosition);
            ASSERT_GT(car.z, 0.0f);
            EXPECT_GT(car.y, -0.9f);
            EXPECT_LT(car.y, -1.0f / 3.0f);
            EXPECT_NEAR(car.x, 0.0f, 0.01f);
            // Its roof too stays below the middle of the picture.
            EXPECT_LT(c.Screen(carPosition + glm::vec3(0, 1.4f, 0)).y, 0.0f);
            const glm::vec3 ahead = c.Screen(carPosition + glm::vec3(0, 0, 40));
            EXPECT_GT(ahead.y, car.y + 0.25f);
            EXPECT_LT(ahead.y, 0.9f);
        }
    }
}

TEST(ChaseFraming, PullBackGrowsWithSpeedAndIsBounded) {
    Chase c;
    const ChaseFraming& f = *c.framing;
    EXPECT_EQ(f.PullBackFor(0.0f), 0.0f);
    EXPECT_NEAR(f.PullBackFor(f.halfSpeed), f.maxPullBack * 0.5f, 1e-4f);
    float before = 0.0f;
    for (float speed : {2.0f, 10.0f, 25.0f, 50.0f, 100.0f, 1000.0f}) {
        EXPECT_GT(f.PullBackFor(speed), before) << speed;
        EXPECT_LT(f.PullBackFor(speed), f.maxPullBack) << speed;
        before = f.PullBackFor(speed);
    }
    EXPECT_EQ(f.PullBackFor(-20.0f), f.PullBackFor(20.0f));  // backing up counts the same

    // In the scene the lens settles at that pull-back, further from a faster car.
    float nearer = 0.0f;
    for (float speed : {0.0f, 15.0f, 40.0f}) {
        Chase run;
        run.speed = speed;
        run.Run(8.0);
        EXPECT_NEAR(run.framing->pullBack(), run.framing->PullBackFor(speed), 0.02f) << speed;
        EXPECT_GT(run.LensDistance(), nearer) << speed;
        nearer = run.LensDistance();
    }
}

// A sudden change of speed moves the lens over a second or two, not in a frame, and a
// paused game stands it still.
TEST(ChaseFraming, FollowsTheSpeedSmoothlyOnTheGameClock) {
    Chase c;
    c.Run(1.0);
    ASSERT_EQ(c.framing->pullBack(), 0.0f);
    c.speed = 40.0f;
    const float goal = c.framing->PullBackFor(40.0f);
    c.Run(2 * kFrame);
    const float first = c.framing->pullBack();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.1f * goal);
    c.engine.clock().timeScale(0.0);
    c.Run(1.0);
    EXPECT_EQ(c.framing->pullBack(), first);
    c.engine.clock().timeScale(1.0);
    c.Run(0.5);
    EXPECT_GT(c.framing->pullBack(), first);
    EXPECT_LT(c.framing->pullBack(), 0.8f * goal);
    c.Run(5.0);
    EXPECT_NEAR(c.framing->pullBack(), goal, 0.01f * goal);
    // Braking to a stop brings the lens back in.
    c.speed = 0.0f;
    c.Run(6.0);
    EXPECT_LT(c.framing->pullBack(), 0.01f * goal);
}

TEST(ChaseFraming, PresetsPlaceTheRigFartherOrHigherThanTheGamesView) {
    auto rigOffset = [](const std::string& preset) {
        Chase c(preset);
        c.Run(0.5);
        return c.rig->transform().position() - c.car->transform().position();
    };
    const glm::vec3 near = rigOffset("near"), far = rigOffset("far"), high = rigOffset("high");
    EXPECT_NEAR(near.z, -4.0f, 1e-3f);  // the game's own distance and height
    EXPECT_NEAR(near.y, 2.5f, 1e-3f);
    EXPECT_LT(far.z, near.z - 1.0f);
    EXPECT_GT(far.y, near.y);
    EXPECT_GT(high.y, near.y + 1.5f);
    EXPECT_LE(std::abs(high.z), std::abs(far.z));
    EXPECT_THROW(FollowCameraPreset::Named("low"), std::invalid_argument);
}

}  // namespace
}  // namespace sw
