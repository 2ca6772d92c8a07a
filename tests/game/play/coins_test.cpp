/*
 * Flies tagged bodies through a row of trigger boxes and checks what the counter, its text and the
 * stored balance show afterwards. The fixture stores a balance of 40, and each test runs a frame
 * after placing its coins so that the components start before anything is measured. Pick-ups are
 * reached through real physics contacts, except where a test calls the trigger handler directly to
 * control which colliders enter.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <vector>

#include "game/play/coins.hpp"
#include "game/play/coins_manger.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// A counter with its on-screen text and pick-ups in a row along x, in a physics world.
struct CoinsTest : ::testing::Test {
    // Declared before the world, whose initialiser uses the engine; members are initialised in
    // declaration order.
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::For(engine);
    CoinsManger* counter = nullptr;
    Text* total = nullptr;

    void SetUp() override {
        StaticVariables::ResetRunState();
        engine.prefs().SetInt("TotalCoins", 40);
        total = engine.CreateObject("TotalCoinsText")->AddComponent<Text>();
        counter = engine.CreateObject("CoinsManger")->AddComponent<CoinsManger>();
        counter->ToatalcoinsText = Ref<Text>(total);
    }
    void TearDown() override { engine.DestroyAll(); }

    GameObject* Coin(const std::string& name, float x, int value) {
        GameObject* o = engine.CreateObject(name);
        o->transform().position({x, 0, 0});
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {0.5f, 2.0f, 2.0f};
        o->AddComponent<Coins>()->CoinsValue = value;
        return o;
    }
    /// A body tagged `tag` flying along +x at 10 m/s from x = 0.
    GameObject* Flyer(const std::string& tag) {
        GameObject* o = engine.CreateObject("Flyer");
        o->tag(tag);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        o->AddComponent<SphereCollider>()->radius = 0.4f;
        // This frame passes with the body at rest, so the flight time a test asks for is counted
        // from x = 0.
        engine.Frame(engine.clock().fixedDeltaTime());
        rb->velocity({10, 0, 0});
        return o;
    }
    void Fly(double seconds) {
        const double step = engine.clock().fixedDeltaTime();
        // Adding 0.5 rounds to the nearest whole step; plain truncation would lose a step whenever
        // the division lands just under an integer.
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) engine.Frame(step);
    }
};

TEST_F(CoinsTest, PickUpsCountForTheRunButTheStoredBalanceWaitsForTheFinish) {
    // Held as Ref so that they can still be tested after the objects are destroyed. The values add
    // up to 8, which takes the shown total from 40 to 48.
    const Ref<GameObject> coins[] = {Coin("A", 2, 1), Coin("B", 3, 1), Coin("C", 4, 1),
                                     Coin("D", 5, 5)};
    engine.Frame(engine.clock().fixedDeltaTime());
    EXPECT_EQ(total->text, "40");
    EXPECT_EQ(counter->TotalCoinsobjects.size(), 4u);

    Flyer("Player");
    // Ten metres of flight pass the last coin, at x = 5, in about half a second, which leaves time
    // for its delayed removal.
    Fly(1.0);
    EXPECT_EQ(counter->collectedCoins, 8);
    EXPECT_EQ(counter->TotalCoins, 48);
    EXPECT_EQ(total->text, "48");
    // The stored balance is still the 40 from SetUp, although the counter and the text already say
    // 48.
    EXPECT_EQ(engine.prefs().GetInt("TotalCoins", 0), 40);
    EXPECT_TRUE(counter->TotalCoinsobjects.empty());
    for (const auto& coin : coins) EXPECT_FALSE(coin) << "removed after 0.2 s";
}

TEST_F(CoinsTest, OnlyThePlayerTakesAPickUpAndOnlyOnce) {
    GameObject* coin = Coin("A", 2, 5);
    engine.Frame(engine.clock().fixedDeltaTime());
    Flyer("Untagged");
    // Five metres of flight carry the untagged body right through the coin at x = 2.
    Fly(0.5);
    EXPECT_EQ(counter->collectedCoins, 0);
    EXPECT_TRUE(Ref<GameObject>(coin));

    // Two of the vehicle's colliders entering within the 0.2 s before removal.
    GameObject* body = engine.CreateObject("Body");
    body->tag("Player");
    auto* first = body->AddComponent<BoxCollider>();
    auto* second = body->AddComponent<BoxCollider>();
    Coins* pickUp = coin->GetComponent<Coins>();
    pickUp->OnTriggerEnter(*first);
    pickUp->OnTriggerEnter(*second);
    EXPECT_EQ(counter->collectedCoins, 5);
}

TEST_F(CoinsTest, PickUpsSpinOnEveryThirdFrameAndARemovedOneDoesNotStopTheRest) {
    GameObject* a = Coin("A", 2, 1);
    GameObject* b = Coin("B", 3, 1);
    engine.Frame(1.0 / 60);  // frame 1: everything starts
    engine.Destroy(a);       // gone at the end of frame 2, before the spin of frame 3
    std::vector<float> turned;
    float last = b->transform().eulerAngles().y;
    for (int frame = 2; frame <= 7; ++frame) {
        engine.Frame(1.0 / 60);
        const float now = b->transform().eulerAngles().y;
        // Adding 360 before the modulo handles the wrap of the angle: from 359 to 1.67 gives
        // -357.33, which becomes 2.67.
        turned.push_back(std::fmod(now - last + 360.0f, 360.0f));
        last = now;
    }
    const float step = 160.0f / 60.0f;  // 80 × 2 degrees per second, one frame's time
    // Entries stand for frames 2 to 7, so the turns fall on frames 3 and 6, each by 160 / 60,
    // about 2.67 degrees. The frames between must show no turn at all.
    const std::vector<float> expected{0, step, 0, 0, step, 0};
    ASSERT_EQ(turned.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(turned[i], expected[i], 1e-3f) << "frame " << i + 2;
}

}  // namespace
}  // namespace sw::game
