/*
 * Drives a vehicle through a live engine in fixed steps and checks the speed, pose and wheel
 * contact that come out. Most cases put the car on a FlatTrack and call Drive, which writes the
 * controls and advances the engine; the ramp and repeatability cases build the full sandbox and
 * step it themselves. Within a test the car carries its speed and position from one drive to the
 * next, so the order of the drives matters. Many limits are fractions of the car's own tuning, so
 * they move with it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/physics_sandbox.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A vehicle on a long flat slab, driven frame by frame on the virtual clock.
struct FlatTrack {
    Engine engine;
    VehicleController* car = nullptr;
    explicit FlatTrack(glm::vec3 start = {0, 0.75f, 0}) {
        GameObject* ground = engine.CreateObject("Ground");
        // With the size below, the slab's top face lies at y = 0 and it runs from z = -100 to 900.
        // Fourteen seconds at 30 m/s cover 420 m, so a full run stays on it.
        ground->transform().position({0, -0.5f, 400});
        ground->AddComponent<BoxCollider>()->size = {60, 1, 1000};
        car = BuildSandboxVehicle(engine, start)->GetComponent<VehicleController>();
    }
    void Drive(const VehicleControls& c, double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, as the division may land just
        // under a whole number: 0.5 s gives 30 frames, 0.1 s gives 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            car->controls = c;
            engine.Frame(kFrame);
        }
    }
    bool AllDown() const { return car->AllWheelsGrounded(); }
    bool AnyDown() const { return car->AnyWheelGrounded(); }
};

TEST(VehicleController, ReachesTopSpeedOnFlatGroundAndStopsUnderBrakes) {
    FlatTrack t;
    // The car starts above its resting height, so it gets a second without input to settle before
    // contact is asserted.
    t.Drive({}, 1.0);
    ASSERT_TRUE(t.AllDown());
    const float top = t.car->tuning.topSpeed;
    float fastest = 0.0f;
    // Speed is sampled at the end of each second, so a brief overshoot that has settled back would
    // show in the peak but not in the final forward speed.
    for (int second = 0; second < 14; ++second) {
        t.Drive({.throttle = 1.0f}, 1.0);
        fastest = std::max(fastest, t.car->Speed());
    }
    EXPECT_GT(t.car->ForwardSpeed(), 0.97f * top);
    EXPECT_LT(fastest, 1.01f * top);
    EXPECT_NEAR(t.car->transform().position().x, 0.0f, 0.2f);  // it runs straight
    // The steering limit narrows with speed: under half the full angle here, and back to nearly
    // all of it once the car stands still below.
    EXPECT_LT(t.car->SteerLimit(), 0.5f * t.car->tuning.maxSteerAngle);

    const float brakeFrom = t.car->transform().position().z;
    t.Drive({.brake = 1.0f}, 4.0);
    EXPECT_LT(t.car->Speed(), 0.05f);
    // Braking within what the tyres can hold: about v² / (2 · 11 m/s²).
    EXPECT_LT(t.car->transform().position().z - brakeFrom, top * top / (2 * 9.0f));
    EXPECT_TRUE(t.AllDown());
    // Held on the brake it stays put: the brake never turns into reverse.
    const glm::vec3 stopped = t.car->transform().position();
    t.Drive({.brake = 1.0f}, 2.0);
    EXPECT_LT(glm::length(t.car->transform().position() - stopped), 0.02f);
    EXPECT_NEAR(t.car->SteerLimit(), t.car->tuning.maxSteerAngle, 0.5f);
}

TEST(VehicleController, ReverseThrottleBrakesThenBacksUp) {
    FlatTrack t;
    t.Drive({.throttle = 1.0f}, 3.0);
    const float forward = t.car->ForwardSpeed();
    ASSERT_GT(forward, 8.0f);
    // Half a second must take off more than 4 m/s, a mean of over 8 m/s², and still leave the car
    // rolling forward. That separates braking from an instant change of direction.
    t.Drive({.throttle = -1.0f}, 0.5);
    EXPECT_LT(t.car->ForwardSpeed(), forward - 4.0f);
    EXPECT_GT(t.car->ForwardSpeed(), 0.0f);
    t.Drive({.throttle = -1.0f}, 6.0);
    // Reverse speed is negative, so the comparisons look swapped: the pair keeps its size between
    // 90% and 102% of the reverse limit.
    EXPECT_LT(t.car->ForwardSpeed(), -0.9f * t.car->tuning.reverseTopSpeed);
    EXPECT_GT(t.car->ForwardSpeed(), -1.02f * t.car->tuning.reverseTopSpeed);
}

TEST(VehicleController, SteeringTurnsItTheWayAsked) {
    for (float steer : {-1.0f, 1.0f}) {
        FlatTrack t;
        t.Drive({.throttle = 0.6f}, 3.0);
        t.Drive({.throttle = 0.4f, .steer = steer}, 2.0);
        const glm::vec3 forward = t.car->transform().forward();
        // Positive steer turns right, towards +x.
        EXPECT_GT(forward.x * steer, 0.3f);
        EXPECT_TRUE(t.AllDown());
        EXPECT_GT(t.car->transform().up().y, 0.97f);
    }
}

TEST(VehicleController, SwitchedOffItTakesNoDriveAndRollsToAStop) {
    FlatTrack t;
    t.Drive({.throttle = 1.0f}, 3.0);
    const float speed = t.car->Speed();
    t.car->canControl = false;
    // Throttle and steer stay fully applied, so the falling speed and the straight wheel can only
    // come from the cleared flag.
    t.Drive({.throttle = 1.0f, .steer = 1.0f}, 3.0);
    EXPECT_LT(t.car->Speed(), speed);
    EXPECT_NEAR(t.car->wheel(WheelPosition::FrontLeft).steerAngle, 0.0f, 0.5f);
    t.Drive({.throttle = 1.0f}, 60.0);
    EXPECT_LT(t.car->Speed(), 0.05f);
    t.car->canControl = true;
    t.Drive({.throttle = 1.0f}, 1.0);
    EXPECT_GT(t.car->Speed(), 2.0f);
}

TEST(VehicleController, WheelsReportGroundContactStandingAndNotInTheAir) {
    FlatTrack t({0, 6, 0});
    // Six frames are far too few to fall from this height, so contact must be absent; the longer
    // drive further down leaves time to land and settle.
    t.Drive({}, 0.1);
    EXPECT_FALSE(t.AnyDown());
    for (WheelPosition w : {WheelPosition::RearLeft, WheelPosition::RearRight,
                            WheelPosition::FrontLeft, WheelPosition::FrontRight}) {
        EXPECT_FALSE(t.car->WheelGrounded(w));
    }
    t.Drive({}, 2.5);
    EXPECT_TRUE(t.AllDown());
    EXPECT_GT(t.car->transform().up().y, 0.999f);
    EXPECT_GT(t.car->wheel(WheelPosition::RearLeft).load, 2000.0f);
    EXPECT_EQ(t.car->wheel(WheelPosition::FrontRight).ground->gameObject().name(), "Ground");
    // Lifted off the ground by code, every wheel is in the air at once.
    t.car->transform().position({0, 8, 50});
    t.Drive({}, 0.1);
    EXPECT_FALSE(t.AnyDown());
}

TEST(VehicleController, JumpOffTheSandboxRampAtTopSpeedLandsUpright) {
    Engine engine;
    PhysicsSandbox sandbox = BuildPhysicsSandbox(engine);
    VehicleController* car = sandbox.controller.Get();
    bool flew = false;
    float fastest = 0.0f;
    // This is 840 frames, or 14 s, enough for the run-up, the jump and settling on the far side.
    // Throttle drops to 0.3 past the ramp's end, so the car lands and rolls on without full drive.
    for (int i = 0; i < 60 * 14; ++i) {
        car->controls = {.throttle =
                             car->transform().position().z < sandbox.layout.rampEnd ? 1.0f : 0.3f};
        engine.Frame(kFrame);
        // Overwritten on each frame before the ramp, so it ends up as the speed of the last frame
        // of the approach, not the highest seen.
        if (car->transform().position().z < sandbox.layout.rampStart) fastest = car->Speed();
        // Flight counts only with all wheels up and more than 5 m beyond the ramp's end, so a hop
        // on the ramp itself does not pass.
        if (!car->AnyWheelGrounded() && car->transform().position().z > sandbox.layout.rampEnd + 5)
            flew = true;
    }
    EXPECT_GT(fastest, 0.97f * car->tuning.topSpeed);
    EXPECT_TRUE(flew);
    const glm::vec3 at = car->transform().position();
    EXPECT_GT(at.z, sandbox.layout.gapEnd + 20.0f);
    EXPECT_GT(at.y, 0.3f);  // on the landing ground, not in the pit
    EXPECT_GT(car->transform().up().y, 0.98f);
    EXPECT_TRUE(car->AllWheelsGrounded());
    EXPECT_GT(car->ForwardSpeed(), 10.0f);
}

// 3,000 physics steps of the same control sequence give the same pose to the bit.
TEST(VehicleController, SameControlsGiveABitIdenticalPose) {
    // Compared as raw bytes, which is stricter than comparing values: 0.0 and -0.0 count as
    // different. A member that brings padding would make that comparison unreliable.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 velocity;
    };
    auto run = [](float steerScale) {
        Engine engine;
        PhysicsSandbox sandbox = BuildPhysicsSandbox(engine);
        VehicleController* car = sandbox.controller.Get();
        for (int step = 0; step < 3000; ++step) {
            // The phase changes every 150 steps and repeats after 600: step 1000 gives 6 % 4 = 2,
            // which brakes against the throttle, and phase 3 reverses. The handbrake follows its
            // own cycle, held for steps 651 to 699 of each 700, so the inputs overlap differently
            // as the run goes on.
            const int phase = (step / 150) % 4;
            car->controls = {.throttle = phase == 3 ? -0.5f : 0.8f,
                             .brake = phase == 2 ? 0.5f : 0.0f,
                             .steer = steerScale * std::sin(step * 0.013f),
                             .handbrake = step % 700 > 650};
            // Each frame lasts exactly one fixed time step, which ties the loop count to the
            // number of physics steps.
            engine.Frame(engine.clock().fixedDeltaTime());
        }
        return Pose{car->transform().position(), car->transform().rotation(),
                    car->body()->velocity()};
    };
    // The third run steers only slightly less and must end elsewhere; without it, a car that
    // ignored its controls would pass the equality check.
    const Pose a = run(0.6f), b = run(0.6f), other = run(0.59f);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Pose)), 0)
        << a.position.x << "," << a.position.y << "," << a.position.z << " vs " << b.position.x
        << "," << b.position.y << "," << b.position.z;
    EXPECT_NE(std::memcmp(&a, &other, sizeof(Pose)), 0);
}

TEST(VehicleController, TuningComesFromDataAndBadNamesAreErrors) {
    const char* vehicle = R"({
      "name": "Van", "position": [0, 0.75, 0],
      "components": [ { "type": "Rigidbody" },
                      { "type": "BoxCollider", "size": [1.7, 0.6, 4] },
                      { "type": "VehicleController", "frontLeft": {"ref": "FL"},
                        "tuning": { "mass": 1800, "topSpeed": 20, "engineCurve": [[0, 1], [1, 0]] } } ],
      "children": [ { "name": "FL", "position": [-0.8, -0.3, 1.3] } ]
    })";
    Engine engine;
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().position({0, -0.5f, 0});
    // The slab reaches z = 300, and 12 s at under 20 m/s cover less than 240 m, so the van cannot
    // run off its end.
    ground->AddComponent<BoxCollider>()->size = {60, 1, 600};
    GameObject* van = engine.Instantiate(*Blueprint::FromJson(Json::parse(vehicle), "van.json"));
    auto* car = van->GetComponent<VehicleController>();
    EXPECT_FLOAT_EQ(car->tuning.topSpeed, 20.0f);
    // The blueprint gives the Rigidbody no mass of its own, so 1800 here shows that the controller
    // passes its tuned mass to the body.
    EXPECT_FLOAT_EQ(van->GetComponent<Rigidbody>()->mass, 1800.0f);
    for (int i = 0; i < 60 * 12; ++i) {
        car->controls = {.throttle = 1.0f};
        engine.Frame(kFrame);
    }
    // The data's straight-line curve tapers off towards its 20 m/s, far below the default 30.
    EXPECT_GT(car->ForwardSpeed(), 17.0f);
    EXPECT_LT(car->ForwardSpeed(), 20.0f);
    EXPECT_TRUE(car->AllWheelsGrounded());

    Json bad = Json::parse(vehicle);
    // Index 2 is the VehicleController entry. The message must name both the misspelt key and the
    // source file, so that whoever edits the data can find it.
    bad["components"][2]["tuning"]["speeed"] = 1;
    try {
        Blueprint::FromJson(bad, "van.json");
        FAIL() << "an unknown tuning value was accepted";
    } catch (const BlueprintError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown tuning value \"speeed\""), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("van.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sw
