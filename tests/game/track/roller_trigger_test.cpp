/*
 * Checks a trigger that pushes the tagged vehicle forward from its entry until its exit. The tests
 * call the trigger callbacks directly with a chosen collider, so no overlap of volumes is needed,
 * and Run() then plays frames so that the push can act on the body.
 */
#include "game/track/roller_trigger.hpp"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_scene.hpp"

namespace sw::game::test {
namespace {

// A floating vehicle stand-in facing +x, so the push shows along its own forward axis.
struct RollerScene : sw::test::PhysicsScene {
    static constexpr double kFrame = 1.0 / 60.0;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    RollerTrigger* roller = nullptr;

    RollerScene() {
        car = Box("Car", {0, 5, 0}, {1, 1, 2}, 1000.0f);
        car->tag("Player");
        car->transform().eulerAngles({0, 90, 0});
        body = car->GetComponent<Rigidbody>();
        // Without gravity the speed changes only through the push, so y and z can be expected to
        // stay at zero.
        body->useGravity = false;
        roller = engine.CreateObject("Roller")->AddComponent<RollerTrigger>();
    }
    Collider& collider() { return *car->GetComponent<Collider>(); }
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s gives 30 even if the
        // division lands just below it.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
    }
};

TEST(RollerTrigger, EachEntryPushesOnItsOwnUntilTheVehicleLeaves) {
    // Indexed by the number of entries, 1 or 2; slot 0 is not used.
    float speedAfterOneSecond[3] = {0, 0, 0};
    for (int entries : {1, 2}) {
        SCOPED_TRACE(entries);
        RollerScene s;
        for (int i = 0; i < entries; ++i) s.roller->OnTriggerEnter(s.collider());
        EXPECT_TRUE(s.roller->on);
        EXPECT_EQ(s.roller->rb.Get(), s.body);
        s.Run(1.0);
        const glm::vec3 v = s.body->velocity();
        EXPECT_NEAR(v.z, 0.0f, 1e-3f);
        EXPECT_NEAR(v.y, 0.0f, 1e-3f);
        speedAfterOneSecond[entries] = v.x;

        // One exit ends every push within a frame.
        s.roller->OnTriggerExit(s.collider());
        EXPECT_FALSE(s.roller->on);
        s.Run(2.0 / 60.0);
        const float coasting = s.body->velocity().x;
        s.Run(0.5);
        EXPECT_FLOAT_EQ(s.body->velocity().x, coasting);
    }
    // 10000 N a frame on a tonne: about 10 m/s² once per frame, whatever the step pattern.
    EXPECT_NEAR(speedAfterOneSecond[1], 12.0f, 1.0f);
    // The pushes must add up; a second entry that was ignored would leave the two speeds equal.
    EXPECT_NEAR(speedAfterOneSecond[2], 2.0f * speedAfterOneSecond[1], 1e-3f);
}

TEST(RollerTrigger, OnlyTheVehicleStartsOrStopsIt) {
    RollerScene s;
    GameObject* crate = s.Box("Crate", {5, 5, 5}, {1, 1, 1}, 10.0f);
    // The crate is not given the car's Player tag, so neither its entry nor its exit may change
    // the state.
    s.roller->OnTriggerEnter(*crate->GetComponent<Collider>());
    EXPECT_FALSE(s.roller->on);
    s.roller->OnTriggerEnter(s.collider());
    s.roller->OnTriggerExit(*crate->GetComponent<Collider>());
    EXPECT_TRUE(s.roller->on);
}

}  // namespace
}  // namespace sw::game::test
