/*
 * Steps the two waypoint-patrol vehicles through an engine frame by frame and checks which leg
 * flag is set, where the vehicle stands and how it is turned. A Patrol places the four points and
 * hooks them to the component, but starts no leg: the case raises a flag itself before stepping.
 * The first two cases run over both kinds, and the others pick one from the kind table by index.
 */
#include "game/track/waypoint_patrol.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/track/ai_car_handler1.hpp"
#include "game/track/ai_plane_handler.hpp"
#include "platform/core/engine.hpp"

namespace sw::game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Kind {
    const char* name;
    // Returns the base pointer, so that a case can drive either kind through the same code.
    std::function<WaypointPatrol*(GameObject&)> add;
};
// The order matters: later cases use index 0 for the car and index 1 for the plane, and the plane
// case casts on the strength of it.
const Kind kKinds[] = {
    {"AICarHandler1", [](GameObject& o) { return o.AddComponent<AICarHandler1>(); }},
    {"AIPlaneHandler", [](GameObject& o) { return o.AddComponent<AIPlaneHandler>(); }},
};

/// A patrol at the origin with its four waypoints placed by the case.
struct Patrol {
    // Must stay the first member: the initialiser of vehicle and the constructor create objects in
    // it, and it is destroyed after the members below.
    Engine engine;
    GameObject* vehicle = engine.CreateObject("vehicle");
    WaypointPatrol* patrol;
    std::array<GameObject*, 4> points{};

    Patrol(const Kind& kind, const std::array<glm::vec3, 4>& at) : patrol(kind.add(*vehicle)) {
        for (int i = 0; i < 4; ++i) {
            points[i] = engine.CreateObject("point" + std::to_string(i + 1));
            points[i]->transform().position(at[i]);
        }
        patrol->TargetObject1 = points[0];
        patrol->TargetObject2 = points[1];
        patrol->TargetObject3 = points[2];
        patrol->TargetObject4 = points[3];
    }
    // Index i holds the flag of leg i + 1, so a whole state is compared at once.
    std::array<bool, 4> Legs() const {
        return {patrol->_IsBoolTargetObject1, patrol->_IsBoolTargetObject2,
                patrol->_IsBoolTargetObject3, patrol->_isBoolTargetObject4};
    }
    glm::vec3 Position() const { return vehicle->transform().position(); }
};

using Legs = std::array<bool, 4>;

// With all points under the vehicle, leg 1 hands to 2, 2 to 3, 3 to 4 and 4 back to 1 within one
// frame, so the flags end as they began. A leg with no distance to cover must not turn the vehicle
// either.
TEST(WaypointPatrol, StandingOnEveryWaypointCyclesAllLegsEachFrameWithoutMoving) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Patrol p(kind, {glm::vec3(0), glm::vec3(0), glm::vec3(0), glm::vec3(0)});
        p.patrol->_IsBoolTargetObject1 = true;
        const glm::quat pose = p.vehicle->transform().rotation();
        for (int frame = 0; frame < 3; ++frame) {
            p.engine.Frame(kFrame);
            EXPECT_EQ(p.Legs(), (Legs{true, false, false, false}));
            EXPECT_EQ(p.Position(), glm::vec3(0));
            EXPECT_EQ(p.vehicle->transform().rotation(), pose);
        }
    }
}

TEST(WaypointPatrol, ALaterLegMovesInTheFrameItStartsButLegOneWaitsAFrame) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // One frame's travel: 10 units a second for 1/60 s, about 0.167.
        const float step = 10.0f / 60.0f;
        {
            // On waypoint 1 with waypoint 2 ahead: leg 2 takes over and moves at once.
            Patrol p(kind, {glm::vec3(0), glm::vec3(5, 0, 0), glm::vec3(9, 9, 9), glm::vec3(8)});
            p.patrol->_IsBoolTargetObject1 = true;
            p.engine.Frame(kFrame);
            EXPECT_EQ(p.Legs(), (Legs{false, true, false, false}));
            EXPECT_NEAR(p.Position().x, step, 1e-5f);
        }
        {
            // On waypoint 4: leg 1 takes over, but only drives from the next frame.
            Patrol p(kind, {glm::vec3(0, 0, -5), glm::vec3(9), glm::vec3(8), glm::vec3(0)});
            p.patrol->_isBoolTargetObject4 = true;
            p.engine.Frame(kFrame);
            EXPECT_EQ(p.Legs(), (Legs{true, false, false, false}));
            EXPECT_EQ(p.Position(), glm::vec3(0));
            // Leg 1 now drives toward z = -5, so the first step is negative.
            p.engine.Frame(kFrame);
            EXPECT_NEAR(p.Position().z, -step, 1e-5f);
        }
    }
}

TEST(WaypointPatrol, DrivesTenUnitsASecondAndStopsExactlyOnTheWaypoint) {
    Patrol p(kKinds[0], {glm::vec3(0, 0, 2.05f), glm::vec3(50), glm::vec3(60), glm::vec3(70)});
    p.patrol->_IsBoolTargetObject1 = true;
    // Twelve frames cover 2.0 units and leave 0.05, less than the 0.167 a full step would take.
    for (int i = 0; i < 12; ++i) p.engine.Frame(kFrame);
    EXPECT_NEAR(p.Position().z, 2.0f, 1e-4f);  // 0.2 s at 10/s
    p.engine.Frame(kFrame);
    // Less than a frame's travel was left: it lands on the point, not past it.
    EXPECT_EQ(p.Position(), glm::vec3(0, 0, 2.05f));
    // Landing on the point does not end the leg. The next frame finds the vehicle standing there
    // and hands over to leg 2.
    EXPECT_TRUE(p.patrol->_IsBoolTargetObject1);
    p.engine.Frame(kFrame);
    EXPECT_TRUE(p.patrol->_IsBoolTargetObject2);
}

TEST(WaypointPatrol, TheCarFacesItsLegsCompassDirection) {
    struct Case {
        int leg;
        glm::vec3 forward;  // where the car's nose points on that leg
    };
    const Case cases[] = {{1, {-1, 0, 0}}, {2, {0, 0, 1}}, {3, {1, 0, 0}}, {4, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leg);
        // Each point lies 90 units out in the direction its leg should face, so one frame's travel
        // cannot reach it and change the leg.
        Patrol p(kKinds[0], {glm::vec3(-90, 0, 0), glm::vec3(0, 0, 90), glm::vec3(90, 0, 0),
                             glm::vec3(0, 0, -90)});
        p.patrol->_IsBoolTargetObject1 = c.leg == 1;
        p.patrol->_IsBoolTargetObject2 = c.leg == 2;
        p.patrol->_IsBoolTargetObject3 = c.leg == 3;
        p.patrol->_isBoolTargetObject4 = c.leg == 4;
        p.engine.Frame(kFrame);
        const glm::vec3 nose = p.vehicle->transform().forward();
        EXPECT_NEAR(glm::distance(nose, c.forward), 0.0f, 1e-5f);
    }
}

TEST(WaypointPatrol, ThePlaneTurnsItsPropellerAndUsesItsOwnHeadings) {
    // Waypoint 1 is 100 units away and a second's flight covers 10, so leg 1 lasts for all 60
    // frames.
    Patrol p(kKinds[1], {glm::vec3(0, 0, 100), glm::vec3(1), glm::vec3(2), glm::vec3(3)});
    auto* plane = static_cast<AIPlaneHandler*>(p.patrol);
    GameObject* wing = p.engine.CreateObject("wing");
    plane->AIWing = wing;
    plane->SpeedOfWing = 90;
    plane->_IsBoolTargetObject1 = true;
    for (int i = 0; i < 60; ++i) p.engine.Frame(kFrame);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. At 90 degrees a second, the 60 frames add up to a quarter turn about -x.
    EXPECT_NEAR(std::abs(glm::dot(wing->transform().rotation(),
                                  glm::angleAxis(glm::radians(90.0f), glm::vec3(-1, 0, 0)))),
                1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(p.vehicle->transform().rotation(), EulerToQuat({-90, 0, -90}))),
                1.0f, 1e-6f);
    EXPECT_NEAR(p.Position().z, 10.0f, 1e-3f);
}

TEST(WaypointPatrol, AMissingWaypointStallsOnlyItsOwnLeg) {
    Patrol p(kKinds[0], {glm::vec3(0), glm::vec3(5), glm::vec3(0), glm::vec3(0)});
    // The point goes, and a frame passes, before leg 1 is started. Leg 1 then hands over at once,
    // and leg 2 has no target: it neither moves nor hands on, although points 3 and 4 lie under
    // the vehicle and would let the cycle run on.
    p.engine.Destroy(p.points[1]);
    p.engine.Frame(kFrame);
    p.patrol->_IsBoolTargetObject1 = true;
    for (int i = 0; i < 5; ++i) p.engine.Frame(kFrame);
    EXPECT_EQ(p.Legs(), (Legs{false, true, false, false}));
    EXPECT_EQ(p.Position(), glm::vec3(0));
}

}  // namespace
}  // namespace sw::game::test
