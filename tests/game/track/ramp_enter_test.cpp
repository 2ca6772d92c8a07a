#include "game/track/ramp_enter.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/track/movement_animation.hpp"
#include "game/track/slide_ramp_enter.hpp"
#include "game/track/slide_ramp_exit.hpp"
#include "tests/platform/physics/physics_scene.hpp"

namespace sw::game::test {
namespace {

using sw::test::PhysicsScene;

// A kinematic platform that glides 6 m along +z in about 1.7 s once its ramp trigger
// enables it, with the trigger volume lying on its deck.
struct RampScene : PhysicsScene {
    GameObject* platform = nullptr;
    MovementAnimation* mover = nullptr;
    GameObject* volume = nullptr;

    template <class Trigger>
    Trigger* Make() {
        Ground();
        Engine::Batch batch(engine);
        platform = Box("Platform", {0, 1, 0}, {6, 0.5f, 6}, 0.0f, true);
        mover = platform->AddComponent<MovementAnimation>();
        mover->enabled(false);
        mover->MovementAxis = MovementAnimation::Axis::Zaxis;
        mover->LenghtOfMovement = 6.0f;
        mover->SpeedOfRotandLinear = 0.1f;
        mover->Loop = false;
        volume = Trigger_("RampVolume", {0, 1.75f, 0}, {5, 1, 5}, &platform->transform());
        return volume->AddComponent<Trigger>();
    }
    GameObject* Trigger_(const std::string& name, glm::vec3 at, glm::vec3 size, Transform* parent) {
        GameObject* o = Box(name, at, size, 0.0f, false, parent);
        o->GetComponent<BoxCollider>()->isTrigger = true;
        return o;
    }
    GameObject* Crate(glm::vec3 at) {
        GameObject* crate = Box("Crate", at, {1, 1, 1}, 50.0f);
        crate->tag("Player");
        return crate;
    }
};

TEST(RampEnter, AKinematicRampCarriesTheVehicleOnItsDeckAndLetsGoWhenItLeaves) {
    RampScene s;
    auto* ramp = s.Make<RampEnter>();
    auto* volumeCollider = s.volume->GetComponent<Collider>();
    volumeCollider->enabled(false);
    GameObject* crate = s.Crate({1, 1.76f, 1});
    s.Seconds(0.5);  // resting on the deck
    const float restZ = crate->transform().position().z;
    volumeCollider->enabled(true);  // the vehicle "arrives"
    s.Steps(1);
    // Taken and set off in the same step.
    ASSERT_EQ(crate->transform().parent(), &s.volume->transform());
    EXPECT_EQ(ramp->player.Get(), crate->GetComponent<Rigidbody>());
    EXPECT_TRUE(s.mover->enabled());
    const glm::vec3 onDeck = crate->transform().localPosition();

    // The glide peaks near 18 m/s and ends at rest: the crate keeps its place on the deck
    // all the way, from the first step, and is not thrown when the ramp stops.
    float fastest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        s.Steps(1);
        const glm::vec3 local = crate->transform().localPosition();
        ASSERT_NEAR(local.z, onDeck.z, 0.005f) << "step " << i;
        fastest = std::max(fastest, crate->GetComponent<Rigidbody>()->velocity().z);
    }
    EXPECT_GT(fastest, 15.0f);
    EXPECT_NEAR(s.platform->transform().position().z, 6.0f, 1e-4f);
    EXPECT_NEAR(crate->transform().position().z, restZ + 6.0f, 0.005f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().z, 0.0f, 0.01f);

    // Lifted clear of the volume by hand: the exit lets it go and stops the ramp.
    crate->GetComponent<Rigidbody>()->position({20, 3, 20});
    s.Steps(2);
    EXPECT_EQ(crate->transform().parent(), nullptr);
    EXPECT_FALSE(s.mover->enabled());
}

TEST(RampEnter, OnlyTheSlideExitLetsGoOfTheVehicle) {
    // Leaving the slide's entry volume leaves the vehicle on the slide; a slide exit
    // (which never takes it) and a plain ramp both let it go on leaving.
    struct Case {
        const char* name;
        bool enterCarries;
        bool leaveLetsGo;
    };
    for (const Case c : {Case{"RampEnter", true, true}, Case{"SlideRampEnter", true, false},
                         Case{"SlideRampExit", false, true}}) {
        SCOPED_TRACE(c.name);
        RampScene s;
        Component* trigger = nullptr;
        if (std::string(c.name) == "RampEnter") trigger = s.Make<RampEnter>();
        if (std::string(c.name) == "SlideRampEnter") trigger = s.Make<SlideRampEnter>();
        if (std::string(c.name) == "SlideRampExit") trigger = s.Make<SlideRampExit>();
        GameObject* holder = s.engine.CreateObject("Holder");
        GameObject* car = s.Crate({30, 3, 30});
        car->transform().SetParent(&holder->transform());
        Collider& collider = *car->GetComponent<Collider>();

        trigger->OnTriggerEnter(collider);
        EXPECT_EQ(car->transform().parent() == &s.volume->transform(), c.enterCarries);
        EXPECT_EQ(s.mover->enabled(), c.enterCarries);
        s.mover->enabled(true);
        trigger->OnTriggerExit(collider);
        if (c.leaveLetsGo) {
            EXPECT_EQ(car->transform().parent(), nullptr);
            EXPECT_FALSE(s.mover->enabled());
        } else {
            EXPECT_EQ(car->transform().parent(), &s.volume->transform());
            EXPECT_TRUE(s.mover->enabled());
        }
    }
}

TEST(RampEnter, AVehicleThatLeavesEarlyStopsTheRampWhereItIs) {
    RampScene s;
    auto* ramp = s.Make<RampEnter>();
    GameObject* car = s.Crate({30, 3, 30});
    Collider& collider = *car->GetComponent<Collider>();
    ramp->OnTriggerEnter(collider);
    s.Steps(10);
    const float stoppedAt = s.platform->transform().position().z;
    EXPECT_GT(stoppedAt, 0.0f);
    ramp->OnTriggerExit(collider);
    s.Steps(20);
    EXPECT_FALSE(s.mover->enabled());
    EXPECT_EQ(car->transform().parent(), nullptr);
    EXPECT_NEAR(s.platform->transform().position().z, stoppedAt, 0.05f);
}

}  // namespace
}  // namespace sw::game::test
