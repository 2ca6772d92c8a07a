/*
 * Places boxes in a small physics scene and checks which of them get a blob shadow, where it lies
 * and how dark it is. The fixture's Gather steps the physics, collects the drawn poses and then
 * builds the blobs from them, so a test moves a body first and calls Gather before it reads the
 * blobs.
 */
#include <gtest/gtest.h>

#include "frontend/desktop/blob_shadows.hpp"
#include "frontend/desktop/drawn_poses.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw {
namespace {

using test::PhysicsScene;

struct BlobFixture : ::testing::Test {
    PhysicsScene s;
    DrawnPoses poses;
    BlobShadows blobs;
    void SetUp() override {
        s.Ground();
        s.world.gravity({0, 0, 0});  // bodies stay where they are put
    }
    const std::vector<Blob>& Gather() {
        s.Steps(2);
        poses.Gather(s.engine);
        blobs.Gather(s.engine, poses, {0, 5, -10});
        return blobs.blobs();
    }
};

TEST_F(BlobFixture, DiscUnderABodyOnTheGroundFadesAsItRisesAndGoesPastTheFadeHeight) {
    GameObject* crate = s.Box("Crate", {0, 0.5f, 0}, {2, 1, 4}, 10.0f);
    ASSERT_EQ(Gather().size(), 1u);
    // A copy, because the next Gather refills the blobs and this one is needed for comparison.
    const Blob low = blobs.blobs()[0];
    EXPECT_NEAR(low.center.y, 0.03f, 0.01f) << "on the ground, lifted clear of it";
    EXPECT_NEAR(low.center.x, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(low.normal, glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    EXPECT_GT(low.radius, 1.0f);
    // The 2 by 4 footprint has a half diagonal of about 2.24, just under this limit.
    EXPECT_LT(low.radius, 2.3f) << "about the box's footprint";

    crate->transform().position({0, 4.5f, 0});
    ASSERT_EQ(Gather().size(), 1u);
    EXPECT_LT(blobs.blobs()[0].darkness, low.darkness);
    EXPECT_NEAR(blobs.blobs()[0].center.y, 0.03f, 0.01f);

    crate->transform().position({0, 20, 0});
    EXPECT_TRUE(Gather().empty());
}

TEST_F(BlobFixture, OnlyDynamicBodiesNearTheEyeAndTriggersDoNotCatchTheShadow) {
    s.Box("Mover", {3, 0.5f, 0}, {1, 1, 1}, 0.0f, true);  // kinematic: scenery
    s.Box("Far", {0, 0.5f, 500}, {1, 1, 1}, 5.0f);
    // The zone lies between the box above it and the ground, so a ray that stopped at triggers
    // would put the disc near y = 1.
    s.Trigger("Zone", {-3, 1, 0}, {4, 0.2f, 4});
    s.Box("UnderZone", {-3, 2.0f, 0}, {1, 1, 1}, 5.0f);
    ASSERT_EQ(Gather().size(), 1u);
    EXPECT_NEAR(blobs.blobs()[0].center.y, 0.03f, 0.01f) << "the ray looks through the trigger";
    EXPECT_NEAR(blobs.blobs()[0].center.x, -3.0f, 1e-3f);
}

}  // namespace
}  // namespace sw
