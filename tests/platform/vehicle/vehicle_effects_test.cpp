#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/vehicle/physics_sandbox.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_effects.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A sandbox car over a long flat slab, with or without its effects.
struct Track {
    Engine engine;
    VehicleController* car = nullptr;
    VehicleEffects* fx = nullptr;
    explicit Track(glm::vec3 start = {0, 0.75f, 0}, bool effects = true) {
        GameObject* ground = engine.CreateObject("Ground");
        ground->transform().position({0, -0.5f, 400});
        ground->AddComponent<BoxCollider>()->size = {60, 1, 1000};
        GameObject* vehicle = BuildSandboxVehicle(engine, start);
        car = vehicle->GetComponent<VehicleController>();
        if (effects) fx = vehicle->AddComponent<VehicleEffects>();
    }
    void Drive(const VehicleControls& c, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            car->controls = c;
            engine.Frame(kFrame);
        }
    }
    std::size_t Live(const ParticleSystem* effect) const { return effect->particles().size(); }
};

// Dropped from a height onto the slab: nothing in the air, and at touch-down the dust and
// sparks the fall calls for, from where the tyres meet the ground.
TEST(VehicleEffects, TouchDownRaisesDustAndHardOnesThrowSparks) {
    struct Case {
        float height;  // metres above resting height
        bool dust, sparks;
    };
    for (const Case c :
         {Case{0.0f, false, false}, Case{1.2f, true, false}, Case{4.0f, true, true}}) {
        SCOPED_TRACE(c.height);
        Track t({0, 0.75f + c.height, 0});
        bool emptyInAir = true;
        for (int i = 0; i < 120 && !t.car->AnyWheelGrounded(); ++i) {
            t.Drive({}, kFrame);
            if (!t.car->AnyWheelGrounded())
                emptyInAir &= t.Live(t.fx->dust()) == 0 && t.Live(t.fx->sparks()) == 0;
        }
        EXPECT_TRUE(emptyInAir);
        t.Drive({}, 3 * kFrame);
        EXPECT_EQ(t.Live(t.fx->dust()) > 0, c.dust);
        EXPECT_EQ(t.Live(t.fx->sparks()) > 0, c.sparks);
        for (const Particle& p : t.fx->dust()->particles()) EXPECT_LT(p.position.y, 1.0f);
        // Settled on its wheels it raises nothing more, and what rose fades away.
        t.Drive({}, 2.0);
        EXPECT_EQ(t.Live(t.fx->dust()), 0u);
        EXPECT_EQ(t.Live(t.fx->sparks()), 0u);
    }
}

TEST(VehicleEffects, TyresSmokeOnlyUnderHardBrakingAtSpeedOrSliding) {
    Track t;
    t.Drive({}, 1.0);
    t.Drive({.throttle = 1.0f}, 1.0);  // slow yet: a dab of brake smokes nothing
    t.Drive({.brake = 1.0f}, 0.3);
    EXPECT_EQ(t.Live(t.fx->smoke()), 0u);
    t.Drive({.throttle = 1.0f}, 6.0);
    ASSERT_GT(t.car->Speed(), t.fx->brakeSpeed + 3.0f);
    EXPECT_EQ(t.Live(t.fx->smoke()), 0u);             // driving hard is not braking
    t.Drive({.throttle = 1.0f, .brake = 0.3f}, 0.3);  // nor is a light touch of the brake
    EXPECT_EQ(t.Live(t.fx->smoke()), 0u);
    t.Drive({.brake = 1.0f}, 0.5);
    const std::size_t braking = t.Live(t.fx->smoke());
    EXPECT_GT(braking, 20u);  // four tyres, half a second
    for (const Particle& p : t.fx->smoke()->particles()) EXPECT_LT(p.position.y, 2.5f);
    // Bounded however long it lasts.
    t.Drive({.throttle = 1.0f}, 6.0);
    t.Drive({.brake = 1.0f}, 3.0);
    EXPECT_LE(t.Live(t.fx->smoke()), static_cast<std::size_t>(t.fx->maxParticles));

    // Thrown sideways at speed, the tyres smoke with no brake at all.
    Track slide;
    slide.Drive({}, 1.0);
    slide.car->body()->velocity({12.0f, 0.0f, 0.0f});
    slide.Drive({}, 0.2);
    EXPECT_GT(slide.Live(slide.fx->smoke()), 0u);
}

TEST(VehicleEffects, BodyGrindingAlongAWallThrowsSparksThatTrailBehind) {
    Track t;
    GameObject* wall = t.engine.CreateObject("Wall");
    wall->transform().position({1.6f, 1.0f, 400});
    wall->AddComponent<BoxCollider>()->size = {1, 2, 1000};
    t.Drive({}, 1.0);
    t.Drive({.throttle = 1.0f}, 2.0);  // along the wall, clear of it
    ASSERT_GT(t.car->Speed(), 8.0f);
    EXPECT_EQ(t.Live(t.fx->sparks()), 0u);
    t.Drive({.throttle = 1.0f, .steer = 0.4f}, 0.6);  // into it, and on along it
    t.Drive({.throttle = 1.0f, .steer = 0.15f}, 0.3);
    const float z = t.car->transform().position().z;
    ASSERT_GT(t.Live(t.fx->sparks()), 5u);
    std::size_t atWall = 0;
    for (const Particle& p : t.fx->sparks()->particles()) {
        atWall += std::abs(p.position.x - 1.0f) < 0.6f;  // where the side meets the wall
        EXPECT_LT(p.position.z, z + 2.5f);               // not ahead of the car's nose
    }
    // Most from the wall; a car knocked off it may touch the road with its other side.
    EXPECT_GT(atWall * 2, t.Live(t.fx->sparks()));
}

// The effects only watch: the same drive gives the same car, pose for pose, without them.
TEST(VehicleEffects, LeaveTheDriveExactlyAsItIsWithoutThem) {
    auto run = [](bool effects) {
        Track t({0, 3.0f, 0}, effects);
        std::vector<float> poses;
        std::size_t shown = 0;
        const VehicleControls drive[] = {{},
                                         {.throttle = 1.0f, .steer = 0.4f},
                                         {.brake = 1.0f},
                                         {.throttle = 1.0f, .handbrake = true}};
        for (const VehicleControls& c : drive) {
            t.Drive(c, 1.5);
            const glm::vec3 p = t.car->transform().position();
            const glm::quat q = t.car->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
            if (effects) shown += t.Live(t.fx->dust()) + t.Live(t.fx->smoke());
        }
        if (effects) {
            EXPECT_GT(shown, 0u);  // they did have something to show
        }
        return poses;
    };
    EXPECT_EQ(run(true), run(false));
}

}  // namespace
}  // namespace sw
