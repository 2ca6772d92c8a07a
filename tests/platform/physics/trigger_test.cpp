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

// A body from town speed to far beyond a vehicle's top speed crosses a trigger much
// thinner than its travel in one step; the crossing is seen once, enter before exit,
// wherever in a step the body reaches it (it may end a step inside the trigger).
TEST(PhysicsTrigger, FastBodyCrossingAThinTriggerIsSeenOnce) {
    constexpr int kPhases = 12;
    for (float speed : {10.0f, 30.0f, 80.0f, 300.0f}) {
        for (int phase = 0; phase < kPhases; ++phase) {
            SCOPED_TRACE(testing::Message() << speed << " m/s, phase " << phase);
            std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
            PhysicsScene s;
            const float travel = speed * static_cast<float>(s.engine.clock().fixedDeltaTime());
            s.Trigger("Gate", {0, 0, 0}, {6, 6, 0.05f})->AddComponent<ContactLog>()->log = &log;
            GameObject* ball =
                s.Ball("Bullet", {0, 0, -10 + travel * phase / kPhases}, 0.2f, 1.0f);
            auto* rb = ball->GetComponent<Rigidbody>();
            rb->useGravity = false;
            rb->velocity({0, 0, speed});
            s.Seconds(20.0 / speed + 0.1);
            ASSERT_GT(ball->transform().position().z, 5.0f);
            EXPECT_EQ(log, (std::vector<std::string>{"Gate:enter:Bullet", "Gate:exit:Bullet"}));
        }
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

// A trigger and a crate asleep in it are left alone while neither moves; a centimetre's
// move of the trigger, by code or by the body carrying it, is still heard both ways.
TEST(PhysicsTrigger, ATriggerMovedAroundASleepingCrateIsHeardEachWay) {
    for (bool carried : {false, true}) {
        SCOPED_TRACE(carried ? "carried by a kinematic body" : "a static trigger moved by code");
        std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
        PhysicsScene s;
        s.Ground();
        GameObject* crate = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
        // Overlapping the crate's side by 10 cm; out, it stands 1 cm off, close enough
        // that Bullet keeps the pair and only looking at it again tells.
        const glm::vec3 in{0.9f, 0.5f, 0}, out{1.01f, 0.5f, 0};
        GameObject* mover = nullptr;
        if (carried) {
            mover = s.engine.CreateObject("Carrier");
            mover->transform().position(in + glm::vec3(0, 3, 0));
            mover->AddComponent<Rigidbody>()->isKinematic = true;
            s.Trigger("Zone", in, {1, 1, 1})->transform().SetParent(&mover->transform(), true);
        } else {
            mover = s.Trigger("Zone", in, {1, 1, 1});
        }
        crate->AddComponent<ContactLog>()->log = &log;
        const Collider& zone = *s.engine.Find("Zone")->GetComponent<BoxCollider>();
        const Collider& box = *crate->GetComponent<BoxCollider>();
        const glm::vec3 lift = mover->transform().position() - in;

        s.Seconds(3.5);
        ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
        EXPECT_EQ(log, (std::vector<std::string>{"Crate:collision:Ground", "Crate:enter:Zone"}));
        log.clear();
        for (const bool inside : {true, false, false, true, true}) {
            mover->transform().position((inside ? in : out) + lift);
            // A carried trigger follows its carrier after the step's contacts are found.
            s.Steps(2);
            EXPECT_EQ(s.world.AreTouching(zone, box), inside);
        }
        EXPECT_EQ(log, (std::vector<std::string>{"Crate:exit:Zone", "Crate:enter:Zone"}));
        EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    }
}

// A pusher working inside a turned zone is inside whatever the narrowphase would say, so
// the pair is left alone while it is wholly in; each step out of it must still be seen.
TEST(PhysicsTrigger, ABodyWorkingInsideATurnedZoneIsSeenLeavingIt) {
    for (bool zoneInside : {false, true}) {
        SCOPED_TRACE(zoneInside ? "a small zone inside the pusher" : "the pusher inside a zone");
        PhysicsScene s;
        // Turned 30° about y; along its own x the zone reaches 3 m (or 0.3 m) from its centre,
        // and it is deep across, so a box read in the wrong frame would seem still inside.
        GameObject* zone =
            s.Trigger("Zone", {0, 1, 0}, zoneInside ? glm::vec3(0.6f) : glm::vec3(6, 2, 9));
        zone->transform().Rotate(glm::vec3(0, 1, 0), 30.0f, Space::World);
        const glm::vec3 along = zone->transform().right();
        const glm::vec3 pusherSize = zoneInside ? glm::vec3(4, 2, 9) : glm::vec3(1, 0.6f, 0.6f);
        GameObject* pusher = s.Box("Pusher", {0, 1, 0}, pusherSize, 0.0f, true);
        pusher->transform().rotation(zone->transform().rotation());
        const Collider& a = *zone->GetComponent<BoxCollider>();
        const Collider& b = *pusher->GetComponent<BoxCollider>();
        // Out along the zone's x 10 cm a step, then back: the boxes part once the offset
        // passes the sum of their half lengths.
        const float parted = zoneInside ? 2.3f : 3.5f;
        int checked = 0;
        for (int i = 0; i <= 80; ++i) {
            const float offset = 0.1f * static_cast<float>(i <= 40 ? i : 80 - i);
            pusher->transform().position(glm::vec3(0, 1, 0) + along * offset);
            s.Steps(1);
            if (std::abs(offset - parted) < 0.05f) continue;  // on the edge either answer is fair
            EXPECT_EQ(s.world.AreTouching(a, b), offset < parted) << "offset " << offset;
            ++checked;
        }
        EXPECT_GT(checked, 70);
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

// A layer changed in the middle of a run counts from the next step, whether the body on
// it is moving or lies asleep, and whichever side of the pair changes.
TEST(PhysicsLayers, ALayerChangedDuringTheRunTakesEffectAtTheNextStep) {
    const struct {
        const char* name;
        double restSeconds;  ///< before the change; the crate sleeps after about 2 s
        bool groundChanges;
    } cases[] = {{"crate, still settling", 0.5, false},
                 {"crate, asleep", 3.0, false},
                 {"ground, crate asleep", 3.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.world.layers().IgnoreLayerCollision(3, 4);
        GameObject* ground = s.Ground();
        ground->layer(3);
        GameObject* crate = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        s.Seconds(c.restSeconds);
        ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "rests on the ground";
        if (c.groundChanges) {
            crate->layer(3);
            ground->layer(4);
        } else {
            crate->layer(4);
        }
        s.Seconds(1.0);
        EXPECT_LT(crate->transform().position().y, -1.0f) << "still held by the ground";
    }
}

}  // namespace
}  // namespace sw

namespace sw::test {
namespace {

// Notes each collision hook, and the frame hooks around them, with the step it came in.
struct ContactJournal : Component {
    std::vector<std::string>* log = nullptr;
    int* step = nullptr;
    bool frames = false;
    void OnPhysicsStep() override {
        ++*step;
        if (frames) Add("physics-step");
    }
    void OnUpdate() override {
        if (frames) Add("update");
    }
    void OnCollisionEnter(Collision& c) override { Add("enter " + c.gameObject()->name()); }
    void OnCollisionStay(Collision& c) override { Add("stay " + c.gameObject()->name()); }
    void OnCollisionExit(Collision& c) override { Add("exit " + c.gameObject()->name()); }
    void Add(const std::string& what) {
        log->push_back(std::to_string(*step) + " " + gameObject().name() + " " + what);
    }
};

int Count(const std::vector<std::string>& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log) n += line.find(part) != std::string::npos;
    return n;
}

TEST(PhysicsCollision, StayFollowsEachAwakeStepAndExitEndsTheContactOnce) {
    std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
    int step = 0;
    PhysicsScene s;
    GameObject* ground = s.Ground();
    auto* groundJournal = ground->AddComponent<ContactJournal>();
    groundJournal->log = &log;
    groundJournal->step = &step;
    GameObject* box = s.Box("Crate", {0, 1.0f, 0}, {1, 1, 1}, 10.0f);
    auto* journal = box->AddComponent<ContactJournal>();
    int boxSteps = 0;
    journal->log = &log;
    journal->step = &boxSteps;
    journal->frames = true;

    s.Seconds(1.0);  // lands and rests
    ASSERT_EQ(Count(log, "Crate enter Ground"), 1);
    // A stay in every step after the landing one, on both sides, while the crate is awake.
    int landed = 0;
    for (const std::string& line : log)
        if (line.find("Crate enter Ground") != std::string::npos) landed = std::stoi(line);
    const int stays = Count(log, "Crate stay Ground");
    EXPECT_GT(landed, 5);
    EXPECT_EQ(stays, boxSteps - landed);
    EXPECT_EQ(Count(log, "Ground stay Crate"), stays);

    // The frame order: a step's collision hooks come after its OnPhysicsStep and before
    // the frame's OnUpdate.
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].find("Crate stay") == std::string::npos) continue;
        const std::string at = log[i].substr(0, log[i].find(' '));
        ASSERT_GT(i, 0u);
        EXPECT_EQ(log[i - 1].find(at + " Crate physics-step") == 0 ||
                      log[i - 1].find(at + " Ground stay") == 0,
                  true)
            << log[i - 1] << " / " << log[i];
        EXPECT_EQ(log[i + 1].rfind(at + " Crate update", 0) == 0 ||
                      log[i + 1].rfind(at + " Ground stay", 0) == 0,
                  true)
            << log[i] << " / " << log[i + 1];
    }

    // Asleep on the ground it says nothing more.
    s.Seconds(4.0);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    log.clear();
    s.Seconds(1.0);
    EXPECT_EQ(Count(log, "stay"), 0);

    // Lifted clear by code: one exit on each side, and nothing after it.
    box->transform().position({0, 10, 0});
    s.Steps(3);
    EXPECT_EQ(Count(log, "Crate exit Ground"), 1);
    EXPECT_EQ(Count(log, "Ground exit Crate"), 1);
    log.clear();
    s.Steps(5);
    EXPECT_EQ(Count(log, "exit") + Count(log, "stay") + Count(log, "enter"), 0);

    // A collider that goes away while touching ends its contacts too.
    s.Seconds(2.0);
    ASSERT_EQ(Count(log, "Crate enter Ground"), 1);
    ground->GetComponent<BoxCollider>()->enabled(false);
    EXPECT_EQ(Count(log, "Crate exit Ground"), 1);
    EXPECT_EQ(Count(log, "Ground exit Crate"), 1);
}

// A crate asleep on the ground keeps its contact with it through its sleep: woken in the
// middle of a step by a ball landing on it, it goes on touching the ground with stays, not
// with a new enter, and never leaves it.
TEST(PhysicsCollision, ASleepingContactWokenByAnotherBodyCarriesOn) {
    std::vector<std::string> log;  // outlives the scene, whose shutdown still reports exits
    int step = 0;
    PhysicsScene s;
    GameObject* ground = s.Ground();
    GameObject* box = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    auto* journal = box->AddComponent<ContactJournal>();
    journal->log = &log;
    journal->step = &step;
    s.Seconds(3.0);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    log.clear();
    s.Seconds(1.0);
    ASSERT_TRUE(log.empty()) << log.front();

    GameObject* ball = s.Ball("Ball", {0.2f, 1.6f, 0}, 0.3f, 5.0f);
    ball->GetComponent<Rigidbody>()->velocity({0, -3, 0});
    for (int i = 0; i < 30; ++i) {
        s.Steps(1);
        ASSERT_TRUE(s.world.AreTouching(*box->GetComponent<BoxCollider>(),
                                        *ground->GetComponent<BoxCollider>()))
            << "step " << i;
    }
    EXPECT_EQ(Count(log, "Crate enter Ball"), 1);
    EXPECT_GT(Count(log, "Crate stay Ground"), 0) << "awake again, it says so";
    EXPECT_EQ(Count(log, "Crate enter Ground"), 0);
    EXPECT_EQ(Count(log, "Crate exit Ground"), 0);
}

TEST(PhysicsBody, LockedAxesHoldAgainstForcesContactsAndCode) {
    struct Case {
        const char* name;
        int locks;
        glm::vec3 drift;  // 1 where the crate must not have moved
        bool turns;       // whether the off-centre push may turn it
    };
    const Case cases[] = {
        {"nothing locked", None, {0, 0, 0}, true},
        {"no sideways slide", FreezePositionX, {1, 0, 0}, true},
        {"no turning", FreezeRotation, {0, 0, 0}, false},
        {"held in place", FreezeAll, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.Ground();
        GameObject* box = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
        auto* rb = box->GetComponent<Rigidbody>();
        rb->constraints = c.locks;
        s.Seconds(0.5);
        const glm::vec3 start = box->transform().position();
        const glm::quat turn = box->transform().rotation();
        // Shoved sideways off its centre, and set going by code.
        rb->AddForceAtPosition({400, 0, 0}, start + glm::vec3(0, 0.4f, 0.4f), ForceMode::Impulse);
        rb->velocity(rb->velocity() + glm::vec3(0, 0, 2));
        s.Seconds(0.5);
        const glm::vec3 moved = glm::abs(box->transform().position() - start);
        for (int axis = 0; axis < 3; ++axis) {
            if (c.drift[axis] > 0.0f) {
                EXPECT_NEAR(moved[axis], 0.0f, 1e-4f) << "axis " << axis;
            } else if (axis != 1) {
                EXPECT_GT(moved[axis], 0.1f) << "axis " << axis;
            }
        }
        const float turned = 1.0f - std::abs(glm::dot(turn, box->transform().rotation()));
        if (c.turns) {
            EXPECT_GT(turned, 1e-3f);
        } else {
            EXPECT_NEAR(turned, 0.0f, 1e-6f);
        }
    }
}

}  // namespace
}  // namespace sw::test
