#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/physics/collision.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw {
namespace {

using test::ContactLog;
using test::PhysicsScene;

std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& part) {
    std::vector<std::string> out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [&](const std::string& e) { return e.find(part) != std::string::npos; });
    return out;
}

TEST(PhysicsTrigger, EnterAndExitReachBothObjectsOncePerPair) {
    std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
    PhysicsScene s;
    GameObject* zone = s.Trigger("Zone", {0, 0, 0}, {4, 1, 4});
    zone->AddComponent<ContactLog>()->log = &log;
    // A body whose collider is a child: the child and the body's object both hear it.
    GameObject* car = s.engine.CreateObject("Car");
    car->transform().position({0, 4, 0});
    car->AddComponent<Rigidbody>()->mass = 5.0f;
    car->AddComponent<ContactLog>()->log = &log;
    GameObject* shell = s.Box("Shell", {0, 4, 0}, {1, 0.5f, 1}, 0.0f, false, &car->transform());
    shell->AddComponent<ContactLog>()->log = &log;
    s.Seconds(3.0);  // falls through the zone, on and down with nothing to stop it

    EXPECT_EQ(log,
              (std::vector<std::string>{"Zone:enter:Shell", "Shell:enter:Zone", "Car:enter:Zone",
                                        "Zone:exit:Shell", "Shell:exit:Zone", "Car:exit:Zone"}));
}

// A body at a vehicle's top speed and far beyond it crosses a trigger much thinner than
// its travel in one step; the crossing is still seen, enter before exit.
TEST(PhysicsTrigger, FastBodyCrossingAThinTriggerIsSeen) {
    for (float speed : {30.0f, 80.0f, 300.0f}) {
        SCOPED_TRACE(speed);
        std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
        PhysicsScene s;
        s.Trigger("Gate", {0, 0, 0}, {6, 6, 0.05f})->AddComponent<ContactLog>()->log = &log;
        GameObject* ball = s.Ball("Bullet", {0, 0, -10}, 0.2f, 1.0f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->velocity({0, 0, speed});
        s.Seconds(20.0 / speed + 0.1);
        ASSERT_GT(ball->transform().position().z, 5.0f);
        EXPECT_EQ(log, (std::vector<std::string>{"Gate:enter:Bullet", "Gate:exit:Bullet"}));
    }
}

TEST(PhysicsTrigger, SwitchingOffOrRemovingInsideATriggerSendsTheExits) {
    enum class How { DeactivateBody, DestroyBody, DisableTriggerCollider, DisableBodyCollider };
    for (How how : {How::DeactivateBody, How::DestroyBody, How::DisableTriggerCollider,
                    How::DisableBodyCollider}) {
        SCOPED_TRACE(static_cast<int>(how));
        std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
        PhysicsScene s;
        s.Ground();
        GameObject* zone = s.Trigger("Zone", {0, 1, 0}, {4, 2, 4});
        zone->AddComponent<ContactLog>()->log = &log;
        GameObject* box = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
        box->AddComponent<ContactLog>()->log = &log;
        s.Seconds(0.5);
        ASSERT_EQ(Only(log, "enter").size(), 2u);
        log.clear();
        switch (how) {
            case How::DeactivateBody:
                box->SetActive(false);
                break;
            case How::DestroyBody:
                s.engine.Destroy(box);
                break;
            case How::DisableTriggerCollider:
                zone->GetComponent<BoxCollider>()->enabled(false);
                break;
            case How::DisableBodyCollider:
                box->GetComponent<BoxCollider>()->enabled(false);
                break;
        }
        s.Seconds(0.5);
        EXPECT_EQ(Only(log, "exit:").size(),
                  how == How::DeactivateBody || how == How::DestroyBody ? 1u : 2u);
        EXPECT_EQ(Only(log, "Zone:exit:Crate").size(), 1u);
        EXPECT_TRUE(Only(log, "enter").empty());
        if (how == How::DisableTriggerCollider) {
            // Back on with the body still inside: a fresh enter.
            log.clear();
            zone->GetComponent<BoxCollider>()->enabled(true);
            s.Steps(1);
            EXPECT_EQ(Only(log, "enter").size(), 2u);
        }
    }
}

struct ImpactProbe : Component {
    int hits = 0;
    glm::vec3 normal{0.0f};
    glm::vec3 relative{0.0f};
    std::string other;
    void OnCollisionEnter(Collision& c) override {
        ++hits;
        other = c.gameObject()->name();
        relative = c.relativeVelocity();
        if (!c.contacts().empty()) normal = c.contacts().front().normal;
    }
};

TEST(PhysicsCollision, EnterReachesBothSidesOnceWithTheImpact) {
    PhysicsScene s;
    GameObject* ground = s.Ground();
    auto* groundProbe = ground->AddComponent<ImpactProbe>();
    GameObject* box = s.Box("Crate", {0, 2.5f, 0}, {1, 1, 1}, 10.0f);
    auto* boxProbe = box->AddComponent<ImpactProbe>();
    s.Seconds(3.0);  // lands, settles, rests
    EXPECT_EQ(boxProbe->hits, 1);
    EXPECT_EQ(groundProbe->hits, 1);
    EXPECT_EQ(boxProbe->other, "Ground");
    EXPECT_EQ(groundProbe->other, "Crate");
    // Fell 2 m: about 6.3 m/s when it met the ground. From the crate the ground comes up.
    EXPECT_NEAR(boxProbe->relative.y, std::sqrt(2 * 9.81f * 2.0f), 0.4f);
    EXPECT_NEAR(groundProbe->relative.y, -boxProbe->relative.y, 1e-4f);
    EXPECT_GT(boxProbe->normal.y, 0.99f);
    EXPECT_LT(groundProbe->normal.y, -0.99f);
}

TEST(PhysicsLayers, IgnoredLayersNeitherCollideNorReport) {
    std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
    PhysicsScene s;
    s.world.layers().IgnoreLayerCollision(3, 4);
    GameObject* ground = s.Ground();
    ground->layer(3);
    GameObject* zone = s.Trigger("Zone", {0, 1, 0}, {4, 2, 4});
    zone->layer(3);
    zone->AddComponent<ContactLog>()->log = &log;
    GameObject* ghost = s.Box("Ghost", {0, 3, 0}, {1, 1, 1}, 1.0f);
    ghost->layer(4);
    GameObject* crate = s.Box("Crate", {3, 3, 3}, {1, 1, 1}, 1.0f);
    crate->AddComponent<ContactLog>()->log = &log;
    s.Seconds(1.5);
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"Crate:collision:Ground"}));
}

}  // namespace
}  // namespace sw
