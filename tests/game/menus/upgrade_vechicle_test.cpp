/*
 * Tests the garage: which vehicle is shown, what buttons and texts go with it, and the ways to get
 * it, by coins, by level reward, by counted videos or by waiting a day. Ownership and video counts
 * live in prefs as strings in which a vehicle's index picks its character, so comparing whole
 * strings also catches a change to a neighbour. A test prepares prefs and coins, calls Open() or
 * Restart(), moves to a vehicle and reads the visible objects. The clock decides when the special
 * car becomes playable.
 */
#include "game/menus/upgrade_vechicle.hpp"

#include <gtest/gtest.h>

#include "game/menus/car_scroller.hpp"
#include "game/menus/daily_bonus_menu_manager.hpp"
#include "game/menus/time_manager.hpp"
#include "game/menus/vehicle_figures.hpp"
#include "game/scenes/menu_garage_stand.hpp"
#include "game/state/my_game_prefs.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "tests/game/menus/menu_test_scene.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game {
namespace {

struct GarageTest : test::MenuScene {
    void SetUp() override {
        MenuScene::SetUp();
        // The special car's wait is counted from the first Open(), so the clock needs a known
        // moment before that.
        engine.localClock().Set(DateTime::FromCivil(2026, 3, 10, 10, 0, 0));
        SeedWelcomedPlayer();
    }
    UpgradeVechicle& garage() { return *UpgradeVechicle::Instance; }
    /// Opens the garage on vehicle `v` as the arrows would reach it.
    void ShowVehicle(int v) {
        garage().CurrentCarIndex = v;
        garage().CheckCurrent_Vehicle();
    }
    /// A new run of the program: the run's flags start over and the menu loads again.
    void Restart() {
        // Prefs are not touched, so what was bought, counted or stored before is still there.
        StaticVariables::ResetRunState();
        Open();
    }
    std::string Owned() { return prefs().GetString(MyGamePrefs::UnlockedCars, "<none>"); }
};

// The unlocked string has '1' at position 0 alone. In the video string vehicle 1's digit is 3, the
// number in its label. The speed text is in km/h: 36 m/s × 3.6 = 129.6, shown as 130.
TEST_F(GarageTest, AFreshStoreOwnsOnlyVehicleZeroAndOffersVehicleOneForItsPrice) {
    StaticVariables::_iSelectedVechicle(0);
    Open();
    EXPECT_EQ(Owned(), "1000000000000");
    EXPECT_EQ(prefs().GetString(UpgradeVechicle::CarVideosCountPref, ""), "0304056789000");
    menu().Menu_Action("Garage");
    EXPECT_TRUE(Active("GaragePlayBtn"));
    EXPECT_FALSE(Active("GarageLock"));
    EXPECT_FALSE(Active("GaragePrevBtn"));  // nothing before vehicle 0

    Press("GarageNextBtn");
    EXPECT_EQ(garage().CurrentCarIndex, 1);
    EXPECT_EQ(TextOf("GarageCarName"), "RACER");
    EXPECT_TRUE(Active("GarageBuyBtn"));
    EXPECT_EQ(TextOf("GarageBuyBtnLabel"), "2000");
    EXPECT_TRUE(Active("GarageLock"));
    EXPECT_FALSE(Active("GaragePlayBtn"));
    EXPECT_TRUE(Active("GaragePrevBtn"));
    EXPECT_TRUE(Active("GarageCar1"));
    EXPECT_FALSE(Active("GarageCar0"));
    // The racer's tuning is what its figures say: 36 m/s, and a rear-driver's pull held to
    // what its 1.4 grip on the driven axle carries.
    EXPECT_EQ(TextOf("GarageSpeed"), "130");
    EXPECT_EQ(TextOf("GarageAcceleration"), "76");
    // Its video counter is above zero, so the video way is offered too.
    EXPECT_TRUE(Active("GarageVideoBtn"));
    EXPECT_EQ(TextOf("GarageVideoBtnLabel"), "WATCH 3 VIDEO(S) TO UNLOCK THE CAR");
}

TEST_F(GarageTest, BuyingTakesExactlyThePriceOrNothing) {
    // One purchase attempt: the coins held, the entry used and what must be left. A refused
    // attempt must leave coins, ownership and selection as they were.
    struct Case {
        const char* what;
        int vehicle;
        int coins;
        bool viaSecondEntry;
        bool bought;
        int coinsAfter;
    };
    // Vehicle 3 costs 6000 and vehicle 5 costs 12000, so an exact purse ends at 0, while 5999
    // stays 5999. For the reward vehicle, 50000 coins rule out a shortage as the reason for the
    // refusal.
    const Case cases[] = {
        {"exactly the price", 3, 6000, false, true, 0},
        {"one coin short", 3, 5999, false, false, 5999},
        {"second entry, exactly the price", 5, 12000, true, true, 0},
        {"second entry never sells a reward vehicle", 2, 50000, true, false, 50000},
        {"an owned vehicle is not sold again", 0, 5000, false, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store, or a vehicle bought in the previous one would
        // still be owned. This also removes the welcome's mark, hence the seeding again.
        prefs().DeleteAll();
        SeedWelcomedPlayer();
        StaticVariables::_iSelectedVechicle(0);
        StaticVariables::_iTotalCoins(c.coins);
        Restart();
        menu().Menu_Action("Garage");
        ShowVehicle(c.vehicle);
        const std::string before = Owned();
        if (c.viaSecondEntry) {
            garage().BtnAct_Buy();
        } else {
            garage().BtnBuy();
        }
        EXPECT_EQ(StaticVariables::_iTotalCoins(), c.coinsAfter);
        EXPECT_EQ(TextOf("MenuCoinsText"), std::to_string(c.coinsAfter));
        EXPECT_EQ(MyGamePrefs::IsVehicleOwned(c.vehicle), c.bought || c.vehicle == 0);
        // A purchase selects the vehicle too; otherwise the selection stays on 0.
        EXPECT_EQ(StaticVariables::_iSelectedVechicle(), c.bought ? c.vehicle : 0);
        if (c.bought) {
            EXPECT_TRUE(Active("GaragePlayBtn"));
            EXPECT_FALSE(Active("GarageBuyBtn"));
            EXPECT_FALSE(Active("GarageLock"));
        } else {
            EXPECT_EQ(Owned(), before);
        }
    }
}

TEST_F(GarageTest, RewardVehiclesShowHowTheyAreWonUntilTheLevelAwardsThem) {
    struct Case {
        int vehicle;
        const char* text;
    };
    const Case cases[] = {{2, "COMPLETE 10 LEVELS IN FOREST\nWORLD TO UNLOCK THIS CAR"},
                          {4, "COMPLETE 10 LEVELS IN ICE AGE\nWORLD TO UNLOCK THIS CAR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        prefs().DeleteAll();
        SeedWelcomedPlayer();
        StaticVariables::_iSelectedVechicle(0);
        Restart();
        menu().Menu_Action("Garage");
        ShowVehicle(c.vehicle);
        // No buying, no playing and no video: the text on how to win the vehicle takes the place
        // of all three buttons.
        EXPECT_FALSE(Active("GarageBuyBtn"));
        EXPECT_FALSE(Active("GaragePlayBtn"));
        EXPECT_FALSE(Active("GarageVideoBtn"));
        EXPECT_TRUE(Active("GarageRewardCar"));
        EXPECT_EQ(TextOf("GarageRewardCarText"), c.text);
        EXPECT_TRUE(Active("GarageLock"));

        MyGamePrefs::MarkVehicleOwned(c.vehicle);  // as the level-complete flow does
        Restart();
        menu().Menu_Action("Garage");
        ShowVehicle(c.vehicle);
        EXPECT_TRUE(Active("GaragePlayBtn"));
        EXPECT_FALSE(Active("GarageRewardCar"));
        EXPECT_FALSE(Active("GarageLock"));
    }
}

// A menu the player only passes through must not read every vehicle's file: only the
// shown vehicle has a model, and each one is built once, where its place on the stand is.
TEST_F(GarageTest, TheStandBuildsAModelOnlyWhenItsVehicleIsFirstShown) {
    StaticVariables::_iSelectedVechicle(0);
    Open();
    // A model is a child of its place on the stand, so the child count tells how often it was
    // built.
    auto models = [&](int v) { return Find(GarageStand::CarName(v))->transform().childCount(); };
    for (int v = 0; v < GarageStand::kVehicles; ++v) EXPECT_EQ(models(v), v == 0 ? 1 : 0) << v;

    menu().Menu_Action("Garage");
    ShowVehicle(3);
    EXPECT_EQ(models(3), 1);
    EXPECT_EQ(models(1), 0);  // stepped over, never shown
    EXPECT_EQ(models(2), 0);
    ShowVehicle(0);
    ShowVehicle(3);
    EXPECT_EQ(models(3), 1);  // shown again, not built again
    EXPECT_EQ(models(0), 1);

    Transform& place = Find(GarageStand::CarName(3))->transform();
    GameObject& model = place.GetChild(0)->gameObject();
    const glm::vec3 offset = model.transform().position() - place.position();
    EXPECT_NEAR(glm::length(offset), 0.0f, 1e-4f);
    const auto* controller = model.GetComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->enabled());  // a model only: it never drives
    // The speed table's entry and the model's tuning must agree, or the garage would advertise a
    // speed the vehicle does not have.
    EXPECT_EQ(garage().CarSpeeedValues.at(3), VehicleFigures::Speed(controller->tuning));
}

TEST_F(GarageTest, VehicleNineHidesTheNextArrowAndTheBonusPanelStepsOnToTheSpecialCar) {
    StaticVariables::_iSelectedVechicle(0);
    Open();
    menu().Menu_Action("Garage");
    ShowVehicle(9);
    EXPECT_FALSE(Active("GarageNextBtn"));
    EXPECT_TRUE(Active("GaragePrevBtn"));

    DailyBonusMenuManager::_instance->PlayWithSpecialCar();
    EXPECT_EQ(garage().CurrentCarIndex, UpgradeVechicle::kSpecialCar);
    EXPECT_EQ(TextOf("GarageCarName"), "SPECIAL CAR");
    EXPECT_EQ(StaticVariables::_iSelectedVechicle(), UpgradeVechicle::kSpecialCar);
    EXPECT_EQ(prefs().GetInt("DisableNewCar", 0), 1);
    EXPECT_TRUE(Active("GarageSpecialTimer"));
    EXPECT_TRUE(Active("GarageCar10"));
    EXPECT_FALSE(Active("GarageCar9"));
    EXPECT_FALSE(Active("GarageBuyBtn"));
    EXPECT_FALSE(Active("GarageLock"));
    EXPECT_FALSE(Active("GaragePlayBtn"));  // its 24 hours are not up
    // Its figures come from the index-10 entries of the tables.
    EXPECT_EQ(TextOf("GarageSpeed"), "130");
    // A few frames have passed since the wait began, so slightly less than a day is left; the text
    // must not drop to 23:59:59 for it.
    Advance(0.1);
    EXPECT_EQ(TextOf("GarageSpecialTimer"), "24:00:00");

    // Back to vehicle 9 keeps the timer text up; on to 8 takes it away.
    Press("GaragePrevBtn");
    EXPECT_EQ(garage().CurrentCarIndex, 9);
    EXPECT_TRUE(Active("GarageSpecialTimer"));
    Press("GaragePrevBtn");
    EXPECT_FALSE(Active("GarageSpecialTimer"));

    // A day later the garage opens on the special car, playable, with nothing to buy.
    engine.localClock().Advance(TimeManager::kWait + 1.0);
    // Both values are set before Restart(), whose Open() uses them to start in the garage on the
    // special car.
    StaticVariables::_iSelectedVechicle(UpgradeVechicle::kSpecialCar);
    StaticVariables::_iHomeOrGarage("Garage");
    Restart();
    Advance(0.1);
    EXPECT_TRUE(Active("GaragePlayBtn"));
    EXPECT_FALSE(Active("GarageBuyBtn"));
    EXPECT_EQ(TextOf("GarageCarName"), "SPECIAL CAR");
    EXPECT_EQ(TextOf("GarageSpecialTimer"), "READY TO PLAY");
    Press("GaragePlayBtn");
    EXPECT_EQ(StaticVariables::_iSelectedVechicle(), UpgradeVechicle::kSpecialCar);
    EXPECT_TRUE(Active("WorldPanel"));
}

TEST_F(GarageTest, ThreeCountedVideosCountDownAndTheThirdOpensTheVehicle) {
    StaticVariables::_iSelectedVechicle(0);
    Open();
    menu().Menu_Action("Garage");
    ShowVehicle(1);  // its counter digit is 3
    const char* texts[] = {"WATCH 2 VIDEO(S) TO UNLOCK THE CAR",
                           "WATCH 1 VIDEO(S) TO UNLOCK THE CAR",
                           "WATCH 0 VIDEO(S) TO UNLOCK THE CAR"};
    // The second character is vehicle 1's digit; it goes from 3 through 2 and 1 to 0 while the
    // other twelve stay as they were.
    const char* digits[] = {"0204056789000", "0104056789000", "0004056789000"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Asked before each count, so the vehicle must still be locked when one video is left.
        EXPECT_FALSE(MyGamePrefs::IsVehicleOwned(1));
        garage().VideoSuccess_CarUnlock();
        EXPECT_EQ(TextOf("GarageVideoBtnLabel"), texts[i]);
        EXPECT_EQ(prefs().GetString(UpgradeVechicle::CarVideosCountPref, ""), digits[i]);
    }
    EXPECT_TRUE(MyGamePrefs::IsVehicleOwned(1));
    EXPECT_EQ(StaticVariables::_iSelectedVechicle(), 1);
    EXPECT_TRUE(Active("GaragePlayBtn"));
    // A digit of 0 changes nothing but the text.
    garage().VideoSuccess_CarUnlock();
    EXPECT_EQ(prefs().GetString(UpgradeVechicle::CarVideosCountPref, ""), "0004056789000");
    EXPECT_EQ(Owned(), "1100000000000");
}

TEST_F(GarageTest, TheSpecialCarsTimerRunsADayFromTheFirstStartAcrossRestarts) {
    Open();
    // The moment stored is the end of the wait, not its start: 10:00 on 10 March plus 24 hours.
    const std::string stored = prefs().GetString(TimeManager::kTimeCounterKey, "");
    EXPECT_EQ(stored, "2026-03-11T10:00:00.000");
    EXPECT_EQ(prefs().GetInt(TimeManager::kFirstTimerSetKey, 0), 1);

    struct Step {
        double after;  // seconds since the first start
        bool playable;
    };
    // The clock moves on with frames as well, so each step lands a little later than
    // named; half a second of slack keeps the boundary on the right side.
    const Step steps[] = {
        {23 * 3600 + 59 * 60 + 59 - 0.5, false}, {24 * 3600 + 1.0, true}, {30 * 24 * 3600.0, true}};
    const DateTime first = DateTime::FromCivil(2026, 3, 10, 10, 0, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        // Each step is set from the first start rather than added to the last, so the time that
        // frames take does not pile up.
        engine.localClock().Set(first.AddSeconds(step.after));
        Restart();
        engine.Frame(kFrame);
        EXPECT_EQ(prefs().GetString(TimeManager::kTimeCounterKey, ""), stored);  // never renewed
        EXPECT_EQ(garage().specialCarUnlocked, step.playable);
        EXPECT_EQ(Find("SpecialCarBtn")->GetComponent<Button>()->interactable, step.playable);
    }
}

TEST_F(GarageTest, AnUnreadableTimerMomentStartsTheWaitAgainAndSaysSo) {
    // The flag says that a moment was stored, so the start has to read the text instead of writing
    // a new one as on a first run.
    prefs().SetInt(TimeManager::kFirstTimerSetKey, 1);
    prefs().SetString(TimeManager::kTimeCounterKey, "tomorrow-ish");
    {
        sw::test::ExpectErrors expected("\"TimeCounter\" holds \"tomorrow-ish\"");
        Open();
    }
    EXPECT_EQ(prefs().GetString(TimeManager::kTimeCounterKey, ""), "2026-03-11T10:00:00.000");
    EXPECT_FALSE(garage().specialCarUnlocked);
}

// Where a world point shows on the 1920 × 1080 screen through the menu's camera.
glm::vec2 ScreenPointOf(Engine& engine, glm::vec3 world) {
    // A pinhole projection with the menu camera's own figures, so the taps follow if the camera is
    // moved. The point has to lie in front of the camera, since its depth is divided by below.
    const Camera* camera = Camera::Main(engine);
    const Transform& lens = camera->transform();
    const glm::vec3 d = world - lens.position();
    const float depth = glm::dot(d, lens.forward());
    // fieldOfView is taken as the vertical angle; at a given depth the picture reaches depth ×
    // half up and down, and 1920/1080 times that sideways.
    const float half = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float x = glm::dot(d, lens.right()) / (depth * half * (1920.0f / 1080.0f));
    const float y = glm::dot(d, lens.up()) / (depth * half);
    // On screen x and y run from -1 to 1. A point straight ahead gives (0, 0) and lands on (960,
    // 540); y = 1 gives 1080, so pixels count upwards from the bottom.
    return {(x + 1.0f) * 960.0f, (y + 1.0f) * 540.0f};
}

TEST_F(GarageTest, ATapOnTheShownVehicleChoosesItOnlyWhenItIsOwned) {
    StaticVariables::_iSelectedVechicle(0);
    StaticVariables::_iHomeOrGarage("Garage");
    Open();
    Advance(0.5);
    Input& input = Input::For(engine);
    ShowVehicle(1);  // not owned
    engine.Frame(kFrame);
    const glm::vec2 centre = ScreenPointOf(engine, Find("GarageCar1")->transform().position());
    input.TouchDown(0, centre);
    engine.Frame(kFrame);
    input.TouchUp(0);
    engine.Frame(kFrame);
    EXPECT_EQ(menu().CurrentGameState, MenuUIManager::GameState::Garage);

    ShowVehicle(0);
    engine.Frame(kFrame);
    input.TouchDown(0, {60, 60});  // a corner: road and sky only
    engine.Frame(kFrame);
    input.TouchUp(0);
    engine.Frame(kFrame);
    EXPECT_EQ(menu().CurrentGameState, MenuUIManager::GameState::Garage);

    // The point was worked out for vehicle 1, so vehicle 0 has to cover it as well when it is the
    // one shown.
    input.TouchDown(0, centre);
    engine.Frame(kFrame);
    input.TouchUp(0);
    engine.Frame(kFrame);
    EXPECT_EQ(menu().CurrentGameState, MenuUIManager::GameState::LevelSelection);
    EXPECT_EQ(StaticVariables::_iSelectedVechicle(), 0);
}

}  // namespace
}  // namespace sw::game
