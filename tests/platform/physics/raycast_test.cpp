#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw {
namespace {

using test::PhysicsScene;

TEST(PhysicsRaycast, TriggerInFrontOfTheGroundIsHitOnlyByTheIncludingKind) {
    PhysicsScene s;
    s.Ground();
    s.Trigger("Zone", {0, 1, 0}, {2, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(s.world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(hit.rigidbody);

    ASSERT_TRUE(
        s.world.Raycast({0, 5, 0}, {0, -2, 0}, 10.0f, hit, {.triggers = TriggerQuery::Ignore}));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

    // Too short to reach, or pointing away: no hit.
    EXPECT_FALSE(s.world.Raycast({0, 5, 0}, {0, -1, 0}, 3.4f, hit));
    EXPECT_FALSE(s.world.Raycast({0, 5, 0}, {0, 1, 0}, 100.0f, hit));
}

// A ground ray cast from inside the vehicle: its own colliders (on the body and on its
// children) are looked through when asked, the ground below is found.
TEST(PhysicsRaycast, CastersOwnBodyAndDescendantsCanBeSkipped) {
    PhysicsScene s;
    s.Ground();
    GameObject* car = s.Box("Car", {0, 1, 0}, {2, 1, 4}, 100.0f);
    GameObject* bumper =
        s.Box("Bumper", {0, 0.2f, 0}, {2, 0.2f, 0.5f}, 0.0f, false, &car->transform());
    GameObject* probe = s.engine.CreateObject("Probe", &car->transform());
    probe->transform().position({0, 2, 0});
    s.Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(s.world.Raycast(probe->transform().position(), {0, -1, 0}, 5.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Car");
    EXPECT_EQ(hit.rigidbody.Get(), car->GetComponent<Rigidbody>());

    ASSERT_TRUE(s.world.Raycast({0, 0.45f, 0}, {0, -1, 0}, 5.0f, hit));
    EXPECT_EQ(hit.collider.Get(), bumper->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody.Get(), car->GetComponent<Rigidbody>());

    RayQuery own{.ignore = &car->transform()};
    ASSERT_TRUE(s.world.Raycast(probe->transform().position(), {0, -1, 0}, 5.0f, hit, own));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    // Skipping only the bumper's branch still meets the car's own box.
    RayQuery bumperOnly{.ignore = &bumper->transform()};
    ASSERT_TRUE(s.world.Raycast({0, 0.45f, 0}, {0, -1, 0}, 5.0f, hit, bumperOnly));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
}

TEST(PhysicsRaycast, LayerMaskAndSphereCast) {
    PhysicsScene s;
    s.Ground();
    GameObject* wall = s.Box("Wall", {0, 1, 5}, {4, 2, 0.5f});
    wall->layer(8);
    RaycastHit hit;
    ASSERT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 20.0f, hit));
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 20.0f, hit, {.layerMask = ~(1u << 8)}));

    // A ball of 0.5 m meets the wall half a metre earlier than the ray.
    ASSERT_TRUE(s.world.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20.0f, hit, {.layerMask = 1u << 8}));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.75f, 0.02f);
}

}  // namespace
}  // namespace sw
