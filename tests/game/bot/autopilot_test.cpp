#include <gtest/gtest.h>

#include "game/bot/autopilot.hpp"
#include "game/bot/level_route.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

// An L-shaped route: 100 m north at 20 m/s, a bend at 5 m/s, then 50 m east at 20 m/s.
LevelRoute* MakeRoute(Engine& engine) {
    // Fields are filled before OnCreate measures the segments, as in a level build.
    Engine::Batch build(engine);
    auto* route = engine.CreateObject("Level")->AddComponent<LevelRoute>();
    route->points = {{0, 0, 0}, {0, 0, 100}, {50, 0, 100}};
    route->speeds = {20, 5, 20};
    return route;
}

TEST(LevelRoute, MeasuresProjectsAndInterpolates) {
    Engine engine;
    LevelRoute* route = MakeRoute(engine);
    EXPECT_FLOAT_EQ(route->Length(), 150.0f);
    EXPECT_FLOAT_EQ(route->DistanceOf(1), 100.0f);
    int segment = 0;
    EXPECT_NEAR(route->Project({3, 0, 40}, 0, segment), 40.0f, 1e-4f);
    EXPECT_EQ(segment, 0);
    EXPECT_NEAR(route->Project({20, 0, 103}, 0, segment), 120.0f, 1e-4f);
    EXPECT_EQ(segment, 1);
    // Searching from a later segment never goes back to an earlier one.
    EXPECT_NEAR(route->Project({0, 0, 10}, 1, segment), 100.0f, 1e-4f);
    const glm::vec3 p = route->PointAt(125.0f);
    EXPECT_NEAR(p.x, 25.0f, 1e-4f);
    EXPECT_NEAR(p.z, 100.0f, 1e-4f);
    EXPECT_NEAR(route->PointAt(-5.0f).z, 0.0f, 1e-4f);
    EXPECT_NEAR(route->PointAt(160.0f).x, 60.0f, 1e-4f) << "past the end it carries straight on";
    EXPECT_NEAR(route->PointAt(160.0f).z, 100.0f, 1e-4f);
    EXPECT_NEAR(route->SpeedAt(50.0f), 12.5f, 1e-4f);
}

TEST(LevelRoute, PlansToBrakeInTimeForASuddenlySlowStretch) {
    Engine engine;
    LevelRoute* route = nullptr;
    {
        Engine::Batch build(engine);
        route = engine.CreateObject("Level")->AddComponent<LevelRoute>();
        // Fast up to 100 m, then 5 m/s from 101 m on.
        route->points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 101}, {0, 0, 200}};
        route->speeds = {20, 20, 5, 5};
    }
    // 7 m/s² from 20 to 5 m/s takes (400 - 25) / 14 ≈ 26.8 m.
    EXPECT_NEAR(route->SafeSpeedAt(40.0f, 7.0f, 120.0f), 20.0f, 1e-3f);
    EXPECT_NEAR(route->SafeSpeedAt(90.0f, 7.0f, 120.0f), std::sqrt(25.0f + 2.0f * 7.0f * 11.0f),
                0.01f);
    EXPECT_NEAR(route->SafeSpeedAt(101.0f, 7.0f, 120.0f), 5.0f, 0.01f);
    // Beyond the horizon the slow stretch is not seen yet.
    EXPECT_NEAR(route->SafeSpeedAt(80.0f, 7.0f, 10.0f), 20.0f, 1e-3f);
}

TEST(Autopilot, SteersTowardTheAimAndHoldsTheTargetSpeed) {
    Autopilot pilot;
    struct Case {
        const char* name;
        float speed, target, aimRight, aimForward;
        bool grounded;
        float steerSign;  // -1, 0 or 1
        bool throttle, brake;
    };
    const Case cases[] = {
        {"straight and slow", 5, 20, 0, 10, true, 0, true, false},
        {"aim to the right", 10, 10, 3, 10, true, 1, true, false},
        {"aim to the left", 10, 10, -3, 10, true, -1, true, false},
        {"far too fast", 25, 10, 0, 10, true, 0, false, true},
        {"a little fast coasts", 10.5f, 10, 0, 10, true, 0, false, false},
        {"in the air", 25, 10, 3, 10, false, 0, false, false},
    };
    for (const auto& c : cases) {
        const VehicleControls out =
            pilot.Decide(c.speed, c.target, c.aimRight, c.aimForward, 30.0f, 2.6f, c.grounded);
        if (c.steerSign > 0) {
            EXPECT_GT(out.steer, 0.0f) << c.name;
        } else if (c.steerSign < 0) {
            EXPECT_LT(out.steer, 0.0f) << c.name;
        } else {
            EXPECT_EQ(out.steer, 0.0f) << c.name;
        }
        EXPECT_GE(out.steer, -1.0f);
        EXPECT_LE(out.steer, 1.0f);
        EXPECT_EQ(out.throttle > 0.0f, c.throttle) << c.name;
        EXPECT_EQ(out.brake > 0.0f, c.brake) << c.name;
    }
}

}  // namespace
}  // namespace sw::game
