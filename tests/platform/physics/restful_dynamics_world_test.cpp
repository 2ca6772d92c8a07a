// Debris asleep on the ground is left out of the step's walks and Bullet's lists; these
// cases check that it still answers everything that may wake it, as one with whatever it
// rests on, and keeps its contacts quietly while it sleeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/physics/collision.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw::test {
namespace {

constexpr float kWeight = 10.0f * 9.81f;  // the crate's, in newtons

// Sets a crate asleep on the ground and long enough after for it to be left out.
struct SleepingCrate {
    PhysicsScene s;
    GameObject* ground = s.Ground();
    GameObject* crate = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    Rigidbody* rb = crate->GetComponent<Rigidbody>();
    SleepingCrate() {
        s.Seconds(3.0);
        s.Seconds(0.5);
    }
};

TEST(PhysicsRest, ACrateLeftAsleepAnswersWhateverWakesIt) {
    struct Case {
        const char* name;
        std::function<void(SleepingCrate&)> wake;
        glm::vec3 way;  // the crate must have gone at least 1 cm this way (asleep it holds still)
        bool atOnce;    // already on its way in the step that wakes it
    };
    const Case cases[] = {
        {"a ball rolled into it",
         [](SleepingCrate& c) {
             GameObject* ball = c.s.Ball("Ball", {-3.0f, 0.4f, 0}, 0.4f, 20.0f);
             ball->GetComponent<Rigidbody>()->velocity({12, 0, 0});
         },
         {1, 0, 0},
         false},
        {"a kinematic pusher sliding in",
         [](SleepingCrate& c) {
             GameObject* pusher = c.s.Box("Pusher", {-1.2f, 0.6f, 0}, {1, 1, 1}, 0.0f, true);
             c.s.world.AddSubstepListener([pusher](double) {
                 pusher->transform().position(pusher->transform().position() +
                                              glm::vec3(0.01f, 0, 0));
             });
         },
         {1, 0, 0},
         false},
        {"a force added by a substep listener",
         [](SleepingCrate& c) {
             Rigidbody* rb = c.rb;
             c.s.world.AddSubstepListener(
                 [rb](double) { rb->AddForce({0, 2.0f * kWeight, 0}); });
         },
         {0, 1, 0},
         true},
        {"its velocity set by a substep listener",
         [](SleepingCrate& c) {
             Rigidbody* rb = c.rb;
             bool once = true;
             c.s.world.AddSubstepListener([rb, once](double) mutable {
                 if (once) rb->velocity({0, 0, 2});
                 once = false;
             });
         },
         {0, 0, 1},
         true},
        {"an impulse between steps",
         [](SleepingCrate& c) { c.rb->AddForce({0, 0, -30}, ForceMode::Impulse); },
         {0, 0, -1},
         true},
        {"a torque between steps, turning it over the edge",
         [](SleepingCrate& c) { c.rb->AddTorque({0, 0, 40}, ForceMode::VelocityChange); },
         {-1, 0, 0},
         true},
        {"moved by code",
         [](SleepingCrate& c) { c.crate->transform().position({3, 0.5f, 0}); },
         {1, 0, 0},
         true},
        {"the ground under it gone",
         [](SleepingCrate& c) { c.s.engine.Destroy(c.ground); },
         {0, -1, 0},
         false},  // the ground goes at the frame's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SleepingCrate scene;
        ASSERT_TRUE(scene.rb->IsSleeping());
        const glm::vec3 start = scene.crate->transform().position();
        c.wake(scene);
        scene.s.Steps(1);
        if (c.atOnce) {
            const glm::vec3 first = scene.crate->transform().position() - start;
            EXPECT_GT(glm::dot(first, c.way), 0.0f) << "after the first step";
        }
        scene.s.Seconds(0.5);
        const glm::vec3 moved = scene.crate->transform().position() - start;
        EXPECT_GT(glm::dot(moved, c.way), 0.01f)
            << "moved " << moved.x << ", " << moved.y << ", " << moved.z;
    }
}

TEST(PhysicsRest, CratesAsleepOnEachOtherWakeTogether) {
    PhysicsScene s;
    s.Ground();
    GameObject* bottom = s.Box("Bottom", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    GameObject* top = s.Box("Top", {0, 1.5f, 0}, {1, 1, 1}, 10.0f);
    s.Seconds(4.0);
    ASSERT_TRUE(bottom->GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_TRUE(top->GetComponent<Rigidbody>()->IsSleeping());
    // Only the bottom crate is shot out; the top one must notice it has lost its support.
    bottom->GetComponent<Rigidbody>()->velocity({8, 0, 0});
    s.Seconds(1.0);
    EXPECT_LT(top->transform().position().y, 1.0f);
    EXPECT_GT(bottom->transform().position().x, 1.0f);
}

// The contact solver stops early once its passes change next to nothing.
TEST(PhysicsRest, AStackOfCratesSettlesWhereItWasBuiltAndSleeps) {
    PhysicsScene s;
    s.Ground();
    std::vector<GameObject*> stack;
    for (int i = 0; i < 5; ++i) {
        stack.push_back(
            s.Box("Crate", {0, 0.5f + static_cast<float>(i), 0}, {1, 1, 1}, 10.0f));
    }
    s.Seconds(5.0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 at = stack[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_NEAR(at.y, 0.5f + static_cast<float>(i), 0.02f);
        // Settling nudges the top of the stack a centimetre or so; a solver that stops
        // too soon lets it walk off.
        EXPECT_NEAR(at.x, 0.0f, 0.02f);
        EXPECT_NEAR(at.z, 0.0f, 0.02f);
        EXPECT_TRUE(stack[static_cast<std::size_t>(i)]->GetComponent<Rigidbody>()->IsSleeping());
    }
}

struct Journal : Component {
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter(Collision& c) override { Add("enter " + c.gameObject()->name()); }
    void OnCollisionStay(Collision& c) override { Add("stay " + c.gameObject()->name()); }
    void OnCollisionExit(Collision& c) override { Add("exit " + c.gameObject()->name()); }
    void Add(const std::string& what) { log->push_back(gameObject().name() + " " + what); }
};

TEST(PhysicsRest, ACrateLeftAsleepKeepsItsContactQuietlyUntilItLeaves) {
    std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
    SleepingCrate c;
    c.crate->AddComponent<Journal>()->log = &log;
    const Collider& crate = *c.crate->GetComponent<BoxCollider>();
    const Collider& ground = *c.ground->GetComponent<BoxCollider>();
    for (int i = 0; i < 60; ++i) {
        c.s.Steps(1);
        ASSERT_TRUE(c.s.world.AreTouching(crate, ground)) << "step " << i;
    }
    ASSERT_TRUE(log.empty()) << log.front();

    c.rb->velocity({0, 4, 0});
    c.s.Seconds(0.2);
    EXPECT_FALSE(c.s.world.AreTouching(crate, ground));
    c.s.Seconds(1.5);
    EXPECT_TRUE(c.s.world.AreTouching(crate, ground));
    const std::vector<std::string> expected = {"Crate exit Ground", "Crate enter Ground"};
    std::vector<std::string> changes;
    for (const std::string& line : log) {
        if (line.find(" stay ") == std::string::npos) changes.push_back(line);
    }
    EXPECT_EQ(changes, expected);
}

}  // namespace
}  // namespace sw::test
