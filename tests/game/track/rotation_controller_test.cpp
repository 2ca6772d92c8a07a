/*
 * Checks a component that turns its object by a fixed angle per physics step or swings it about
 * its starting pose, with an optional extra spin driven by real time. The tests pose the object
 * before adding the component, run engine frames and compare the result with a rotation worked out
 * by hand. Most cases loop over kKinds, because both class names must behave alike.
 */
#include "game/track/rotation_controller.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "game/track/rotation_controller_obstacle.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"

namespace sw::game::test {
namespace {

// Has to match the engine's physics step: a frame of this length is expected to run one step, and
// a frame of twice the length two.
constexpr double kStep = 0.02;

/// Both class names share the behaviour; every case runs on each.
struct Kind {
    const char* name;
    // Returns the base pointer, so a test can set the shared fields whichever class was added.
    std::function<RotationController*(GameObject&)> add;
};
const Kind kKinds[] = {
    {"RotationController", [](GameObject& o) { return o.AddComponent<RotationController>(); }},
    {"RotationCOntroller_Obstacle",
     [](GameObject& o) { return o.AddComponent<RotationCOntroller_Obstacle>(); }},
};

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// A quaternion and its negative describe the same rotation, hence the absolute value. The
// tolerance of 1e-5 lets through a difference of about half a degree.
void ExpectSameRotation(const glm::quat& got, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-5f);
}

TEST(RotationController, ContinuousModeTurnsAFixedAnglePerPhysicsStep) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Engine engine;
        GameObject* drum = engine.CreateObject("drum");
        const glm::quat start = EulerToQuat({30, 0, 0});
        drum->transform().rotation(start);
        RotationController* c = kind.add(*drum);
        c->isConinues = true;
        c->direction = {0, 0, 2};
        // The length of direction counts in this mode: 2 × 1.5 gives 3° per step, so 50 steps make
        // 150° and two more make 156°.
        c->Speed = 1.5f;
        // 1/60 s frames: one second is 50 physics steps of 3° each, whatever the frames.
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
        ExpectSameRotation(drum->transform().rotation(),
                           start * glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 0, 1)));
        // Frames of two steps turn twice as far per frame.
        engine.Frame(2 * kStep);
        ExpectSameRotation(drum->transform().rotation(),
                           start * glm::angleAxis(glm::radians(156.0f), glm::vec3(0, 0, 1)));
    }
}

TEST(RotationController, SwingModeIsAPendulumAboutTheStartPose) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Engine engine;
        GameObject* pendulum = engine.CreateObject("pendulum");
        const glm::quat start = EulerToQuat({0, 0, 40});
        pendulum->transform().rotation(start);
        RotationController* c = kind.add(*pendulum);
        c->direction = {0, 3, 0};              // only its direction counts
        c->Speed = std::numbers::pi_v<float>;  // period 2 s
        c->AngleToRotate = 30;
        const glm::vec3 axis{0, 1, 0};  // in the frame of the start pose
        struct Sample {
            double t;
            float degrees;
        };
        // The samples follow 30° × sin(Speed × t). At 0.5 s that is sin(π/2) = 1 and so 30°, at 1
        // s the swing passes the start pose, and at 1.5 s it reaches -30°.
        const Sample samples[] = {{0.5, 30}, {1.0, 0}, {1.5, -30}, {2.0, 0}, {2.5, 30}, {3.5, -30}};
        // The clock only runs forward, so the samples must be in rising order of time. The slack
        // of 1e-9 keeps rounding in the summed frames from adding one frame too many.
        for (const Sample& s : samples) {
            while (engine.clock().time() < s.t - 1e-9) engine.Frame(kStep);
            SCOPED_TRACE(s.t);
            ExpectSameRotation(pendulum->transform().rotation(),
                               start * glm::angleAxis(glm::radians(s.degrees), axis));
        }
        // The remembered start pose must not drift while the object swings, since each angle is
        // measured from it.
        EXPECT_NEAR(AngleBetween(c->initialRot(), start), 0.0f, 1e-3f);
    }
}

TEST(RotationController, SwingWithoutAnAxisRestsInItsStartPose) {
    Engine engine;
    GameObject* pendulum = engine.CreateObject("pendulum");
    const glm::quat start = EulerToQuat({10, 20, 30});
    pendulum->transform().rotation(start);
    auto* c = pendulum->AddComponent<RotationController>();
    c->Speed = 2;
    c->AngleToRotate = 45;
    for (int i = 0; i < 30; ++i) engine.Frame(kStep);
    const glm::quat q = pendulum->transform().rotation();
    // Normalising an axis of zero length would give NaN and spread it into the pose; this check
    // names that cause before the general comparison.
    EXPECT_FALSE(std::isnan(q.w));
    ExpectSameRotation(q, start);
}

TEST(RotationController, TheExtraSpinGrowsWithRealTimeAndIgnoresTheTimeScale) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Engine engine;
        // The lambda reads this variable by reference, so assigning to it moves the real-time
        // clock. It starts at 2 because the spin multiplies the clock's current reading and not
        // the time since the last frame.
        double realtime = 2.0;
        engine.clock().SetRealtimeSource([&realtime] { return realtime; });
        GameObject* bullet = engine.CreateObject("bullet");
        RotationController* c = kind.add(*bullet);
        c->isConinues = true;  // with no direction: the step turns nothing
        c->Speed = 5;
        c->lastbullet = true;
        const glm::vec3 z{0, 0, 1};
        engine.clock().timeScale(0);
        engine.Frame(0.01);
        // 2 s × 5 = 10° this frame; then 3 s × 5 = 15° more.
        ExpectSameRotation(bullet->transform().rotation(), glm::angleAxis(glm::radians(10.0f), z));
        realtime = 3.0;
        engine.Frame(0.01);
        ExpectSameRotation(bullet->transform().rotation(), glm::angleAxis(glm::radians(25.0f), z));
    }
}

TEST(RotationController, BothNamesLoadTheSameFieldsFromLevelData) {
    for (const char* type : {"RotationController", "RotationCOntroller_Obstacle"}) {
        SCOPED_TRACE(type);
        Engine engine;
        Json doc = Json::parse(R"({"name": "Arm", "components": [{"direction": [0, 0, 1],
            "Speed": 4, "isConinues": true, "AngleToRotate": 12, "lastbullet": true}]})");
        doc["components"][0]["type"] = type;
        GameObject* arm = engine.Instantiate(*Blueprint::FromJson(doc, "arm.json"));
        // The lookup by base type must also find the obstacle class; TypeName() then tells which
        // of the two was built.
        auto* c = arm->GetComponent<RotationController>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->TypeName(), type);
        EXPECT_EQ(c->direction, glm::vec3(0, 0, 1));
        EXPECT_EQ(c->Speed, 4.0f);
        EXPECT_TRUE(c->isConinues);
        EXPECT_EQ(c->AngleToRotate, 12.0f);
        EXPECT_TRUE(c->lastbullet);
    }
}

}  // namespace
}  // namespace sw::game::test
