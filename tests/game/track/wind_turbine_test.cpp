#include "game/track/wind_turbine.hpp"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_scene.hpp"

namespace sw::game::test {
namespace {

// A turbine at the origin facing +z and a floating one-tonne vehicle stand-in whose near
// face is `gap` metres in front of it.
struct WindScene : sw::test::PhysicsScene {
    GameObject* car = nullptr;
    WindTurbine* turbine = nullptr;

    explicit WindScene(float gap, const char* tag = "Player") {
        car = Box("Car", {0, 0, gap + 1.0f}, {2, 2, 2}, 1000.0f);
        car->tag(tag);
        car->GetComponent<Rigidbody>()->useGravity = false;
        turbine = engine.CreateObject("Turbine")->AddComponent<WindTurbine>();
    }
    Rigidbody& body() { return *car->GetComponent<Rigidbody>(); }
};

TEST(WindTurbine, BlowsTheVehicleOnlyWithinEightMetres) {
    struct Case {
        float gap;
        bool blown;
    };
    for (const Case c :
         {Case{1.0f, true}, Case{7.9f, true}, Case{8.1f, false}, Case{9.0f, false}}) {
        SCOPED_TRACE(c.gap);
        WindScene s(c.gap);
        s.Steps(1);
        EXPECT_EQ(s.turbine->rb.Get() == &s.body(), c.blown);
        if (c.blown) {
            EXPECT_NEAR(s.turbine->hit.point.z, c.gap, 1e-3f);
            // 100 × 100 N on 1000 kg, acting in the step of the cast and every one after.
            EXPECT_NEAR(s.body().velocity().z, 10.0f * 0.02f, 1e-3f);
            s.Steps(1);
            EXPECT_NEAR(s.body().velocity().z, 10.0f * 0.04f, 1e-3f);
            EXPECT_NEAR(glm::length(s.body().angularVelocity()), 0.0f, 1e-4f);
        } else {
            s.Steps(5);
            EXPECT_FLOAT_EQ(s.body().velocity().z, 0.0f);
        }
    }
}

TEST(WindTurbine, SomethingElseInTheWayShieldsTheVehicle) {
    for (const char* tag : {"PlayerGhost", "Untagged"}) {
        SCOPED_TRACE(tag);
        WindScene s(4.0f, tag);
        s.Steps(3);
        EXPECT_EQ(s.turbine->rb.Get(), nullptr);
        EXPECT_FLOAT_EQ(s.body().velocity().z, 0.0f);
    }
    WindScene s(6.0f);
    s.Box("Wall", {0, 0, 3}, {3, 3, 0.5f});
    s.Steps(3);
    EXPECT_EQ(s.turbine->rb.Get(), nullptr);
    EXPECT_FLOAT_EQ(s.body().velocity().z, 0.0f);
}

}  // namespace
}  // namespace sw::game::test
