#include <gtest/gtest.h>

#include <functional>

#include "platform/core/game_object.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw {
namespace {

using test::PhysicsScene;

// The world looks at collider shapes again only after a shape field was written: a field
// set by code in the middle of a run must still reach the shape in the next step, on
// scenery and on bodies, whether the body was asleep or not.
TEST(PhysicsColliderFields, AChangedFieldShapesTheColliderFromTheNextStep) {
    struct Case {
        const char* name;
        bool body;  ///< the block is a dynamic body resting (asleep) on the ground
        std::function<void(GameObject&)> change;
        float x;       ///< where a ray straight down is cast, metres from the block's middle
        float before;  ///< the height it meets something at before the change, metres
        float after;   ///< and in the step after it
    };
    const Case cases[] = {
        {"box grows", false, [](GameObject& o) { o.GetComponent<BoxCollider>()->size = {1, 4, 1}; },
         0.0f, 1.0f, 2.5f},
        {"box moves off its centre", false,
         [](GameObject& o) { o.GetComponent<BoxCollider>()->center = {0, 0.5f, 0}; }, 0.0f, 1.0f,
         1.5f},
        {"box turns trigger", false,
         [](GameObject& o) { o.GetComponent<BoxCollider>()->isTrigger = true; }, 0.0f, 1.0f,
         0.0f},
        {"box swapped for a capsule", false,
         [](GameObject& o) {
             o.GetComponent<BoxCollider>()->enabled(false);
             auto* capsule = o.AddComponent<CapsuleCollider>();
             capsule->height = 2.0f;
             capsule->height = 3.0f;  // written after it joined the world
         },
         0.0f, 1.0f, 2.0f},
        {"body's box grows", true,
         [](GameObject& o) { o.GetComponent<BoxCollider>()->size = {3, 1, 1}; }, 1.2f, 0.0f,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.Ground();
        GameObject* block =
            s.Box("Block", {0, 0.5f, 0}, {1, 1, 1}, c.body ? 10.0f : 0.0f);
        s.Seconds(c.body ? 3.0 : 0.1);
        if (c.body) {
            ASSERT_TRUE(block->GetComponent<Rigidbody>()->IsSleeping());
        }
        RaycastHit hit;
        const RayQuery solids{.triggers = TriggerQuery::Ignore};
        ASSERT_TRUE(s.world.Raycast({c.x, 10, 0}, {0, -1, 0}, 20.0f, hit, solids));
        ASSERT_NEAR(hit.point.y, c.before, 1e-3f) << "the block as built";

        c.change(*block);
        s.Steps(1);
        ASSERT_TRUE(s.world.Raycast({c.x, 10, 0}, {0, -1, 0}, 20.0f, hit, solids));
        EXPECT_NEAR(hit.point.y, c.after, c.body ? 0.01f : 1e-3f);
    }
}

}  // namespace
}  // namespace sw
