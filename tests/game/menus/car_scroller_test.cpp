#include "game/menus/car_scroller.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Three cars in a row on a stand that carries them, each next one 3 m further left; the
// second and third start hidden.
struct CarScrollerTest : ::testing::Test {
    Engine engine;
    GameObject* holder = nullptr;
    CarScroller* stand = nullptr;
    GameObject* cars[3] = {};

    void SetUp() override {
        holder = engine.CreateObject("Stand");
        holder->SetActive(false);
        stand = holder->AddComponent<CarScroller>();
        stand->timeTaken = 0.5f;
        stand->CarSelfRotationSpeed = 2.0f;
        for (int i = 0; i < 3; ++i) {
            cars[i] = engine.CreateObject("Car" + std::to_string(i), &holder->transform());
            cars[i]->transform().localPosition({-3.0f * i, 0.5f, 0});
            cars[i]->SetActive(i == 0);
            stand->cars.emplace_back(cars[i]);
        }
        holder->SetActive(true);
        engine.Frame(kFrame);
    }
    void TearDown() override { engine.DestroyAll(); }
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
    }
    float Yaw(int i) { return cars[i]->transform().localEulerAngles().y; }
};

TEST_F(CarScrollerTest, TheShownCarSpinsByItsSpeedEachFrameUnlessAFingerHoldsIt) {
    const float before = Yaw(0);
    engine.Frame(kFrame);
    EXPECT_NEAR(Yaw(0) - before, 2.0f, 1e-3f);
    EXPECT_NEAR(Yaw(1), 90.0f, 1e-3f);  // the others stand side-on and still
    stand->permissionFromCarRotaionScript = true;
    const float held = Yaw(0);
    Advance(0.5);
    EXPECT_NEAR(Yaw(0), held, 1e-3f);
}

TEST_F(CarScrollerTest, ASlideCarriesTheRowAlongAndHandsOnToTheNextCar) {
    stand->permissionFromCarRotaionScript = true;
    stand->MoveCar(3);
    EXPECT_FALSE(stand->permissionFromCarRotaionScript);  // the slide lets the spin go on
    EXPECT_TRUE(stand->start);
    stand->MoveCar(3);  // ignored while one runs
    Advance(0.25);
    // Half way (give or take the frame in hand): every car half its distance along, the
    // shown car and the next on show.
    EXPECT_NEAR(cars[0]->transform().localPosition().x, 1.5f, 0.15f);
    EXPECT_NEAR(cars[1]->transform().localPosition().x, -1.5f, 0.15f);
    EXPECT_TRUE(cars[0]->activeSelf());
    EXPECT_TRUE(cars[1]->activeSelf());
    EXPECT_FALSE(cars[2]->activeSelf());
    Advance(0.35);
    EXPECT_FALSE(stand->start);
    EXPECT_EQ(stand->currentcar, 1);
    EXPECT_NEAR(cars[0]->transform().localPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(cars[1]->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(cars[0]->activeSelf());
    EXPECT_TRUE(cars[1]->activeSelf());
}

TEST_F(CarScrollerTest, AtTheEndOfTheRowNothingMovesAndTheStandStaysReady) {
    stand->currentcar = 2;
    stand->lenghtOfMovement = 3.0f;
    stand->mm = true;  // the automatic slide asks for a car past the last
    engine.Frame(kFrame);
    Advance(0.6);
    EXPECT_FALSE(stand->mm);
    EXPECT_FALSE(stand->start);
    EXPECT_EQ(stand->currentcar, 2);
    EXPECT_NEAR(cars[2]->transform().localPosition().x, -6.0f, 1e-3f);
}

}  // namespace
}  // namespace sw::game
