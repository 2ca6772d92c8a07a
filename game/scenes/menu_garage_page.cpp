// The garage page: the display stand with the vehicles shows through it; around it the
// vehicle's name, its speed and acceleration, the arrows, the lock, the price or the way a
// reward vehicle is won, the buy, video and play buttons, and the special vehicle's timer.
// The figures come from each vehicle's tuning (read when the vehicle is first shown), so
// the garage never promises what the car does not do.
#include "game/menus/car_scroller.hpp"
#include "game/menus/time_manager.hpp"
#include "game/menus/upgrade_vechicle.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/menu_garage_stand.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/ui/tween_garage.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

// Vehicles 2 and 4 are won, never sold (their price is unused). The curve follows what the
// levels pay: the first buy after about five levels, the last near the end of world four.
const std::vector<std::string> kNames = {"Hatch", "Racer",  "Trekker", "Buggy",   "Hauler",
                                         "Rally", "Muscle", "Courier", "Monster", "Hyper"};
const std::vector<int> kPrices = {0, 2000, 0, 6000, 0, 12000, 20000, 30000, 45000, 65000};
// Videos still to watch, one digit per vehicle index (13 places, like the owned text).
constexpr const char* kVideoCounts = "0304056789000";

Text* Label(Engine& engine, GameObject& parent, const std::string& name, const std::string& text,
            glm::vec2 at, glm::vec2 size, int fontSize) {
    return UiBuilder::MakeText(engine, parent, name, text, at, size, fontSize);
}

// A figure with its caption on a small plate.
Text* Figure(MenuBuilder& b, GameObject& page, const std::string& name, const std::string& caption,
             glm::vec2 at) {
    GameObject* plate =
        UiBuilder::MakeImage(b.engine, page, name + "Plate", at, {360, 150}, MenuBuilder::kPanel);
    UiStyle::AsPanel(*plate);
    Label(b.engine, *plate, name + "Caption", caption, {0, 35}, {340, 60}, 36);
    return Label(b.engine, *plate, name, "0", {0, -30}, {340, 80}, 64);
}

}  // namespace

void BuildMenuGaragePage(MenuBuilder& b) {
    Engine& engine = b.engine;
    GameObject* holder = engine.FindIncludingInactive(GarageStand::kHolderName);
    GameObject* page = b.Page("GaragePage");
    auto* tween = page->AddComponent<Tween_Garage>();
    auto* garage = b.controllers->AddComponent<UpgradeVechicle>();
    garage->CarNames = kNames;
    garage->CarPrices = kPrices;
    garage->CarVideosCount = kVideoCounts;
    if (holder) {
        garage->_carsArray = Ref<GameObject>(holder);
        auto* stand = holder->GetComponent<CarScroller>();
        garage->carUpgrade = Ref<CarScroller>(stand);
        for (int v = 0; v < UpgradeVechicle::kSpecialCar; ++v)
            garage->Cars.emplace_back(&holder->transform().GetChild(v)->gameObject());
    }

    Text* title =
        UiBuilder::MakeText(engine, *page, "GarageTitle", "GARAGE", {0, 440}, {900, 140}, 96);
    tween->MoveObj.emplace_back(&title->gameObject());
    b.CoinCounter(*page, "GarageCoins", {730, 470});

    Text* name = Label(engine, *page, "GarageCarName", "", {0, 320}, {1000, 110}, 84);
    garage->Text_CarName = Ref<Text>(name);
    tween->MoveObj.emplace_back(&name->gameObject());
    garage->Text_CarSpeeds = Ref<Text>(Figure(b, *page, "GarageSpeed", "SPEED KM/H", {-740, 120}));
    garage->Text_CarAcceleration =
        Ref<Text>(Figure(b, *page, "GarageAcceleration", "ACCELERATION", {-740, -60}));
    tween->MoveObj_FromLeft.emplace_back(engine.FindIncludingInactive("GarageSpeedPlate"));
    tween->MoveObj_FromLeft.emplace_back(engine.FindIncludingInactive("GarageAccelerationPlate"));

    GameObject* prev = b.Button(*page, "GaragePrevBtn", "<", {-470, 40}, MenuBuilder::kBlue,
                                {b.Call("BtnAct_PrevVehicle")}, {130, 170}, 96);
    GameObject* next = b.Button(*page, "GarageNextBtn", ">", {470, 40}, MenuBuilder::kBlue,
                                {b.Call("BtnAct_NextVehicle")}, {130, 170}, 96);
    garage->Btn_PrevCar = Ref<GameObject>(prev);
    garage->Btn_NextCar = Ref<GameObject>(next);

    GameObject* lock =
        UiBuilder::MakeImage(engine, *page, "GarageLock", {0, -150}, {250, 70}, MenuBuilder::kRed);
    UiStyle::AsPanel(*lock);
    lock->GetComponent<Image>()->raycastTarget = false;
    Label(engine, *lock, "GarageLockText", "LOCKED", {22, 0}, {200, 70}, 40);
    UiStyle::Icon(engine, *lock, "GarageLockIcon", "Lock", {-90, 2}, {44, 44});
    garage->_lock = Ref<GameObject>(lock);

    // The buttons along the foot stay above the strip a banner ad takes there.
    // Buy: the price is the button's first child; the coin icon follows it.
    GameObject* buy = b.Button(*page, "GarageBuyBtn", "0", {560, -380}, MenuBuilder::kOrange,
                               {b.Call("BtnBuy")}, {380, 130}, 30);
    UiStyle::Coin(engine, *buy, "GarageBuyCoin", {-130, 0}, {60, 60});
    Label(engine, *buy, "GarageBuyCaption", "BUY", {0, 45}, {300, 40}, 28);
    garage->Btn_BuyCar = Ref<GameObject>(buy);
    GameObject* video =
        b.Button(*page, "GarageVideoBtn", UpgradeVechicle::VideoText(0), {0, -380},
                 MenuBuilder::kGreen, {b.Call("BtnAct_BuyCarVideo")}, {560, 130}, 28);
    garage->Btn_BuyCarVideo = Ref<GameObject>(video);

    GameObject* freeCar = UiBuilder::MakeImage(engine, *page, "GarageRewardCar", {0, -250},
                                               {900, 130}, MenuBuilder::kPanel);
    UiStyle::AsPanel(*freeCar);
    garage->freeCarUnlockDescriptionText =
        Ref<Text>(Label(engine, *freeCar, "GarageRewardCarText", "", {0, 0}, {880, 120}, 40));
    garage->freeCarUnlockBG = Ref<GameObject>(freeCar);

    // Play: "PLAY" on the vehicle in use, "SELECT" on any other owned one.
    GameObject* play = b.Button(*page, "GaragePlayBtn", "", {560, -380}, MenuBuilder::kGreen,
                                {b.Call("BtnAct_Play")}, {380, 130}, 60);
    garage->_playText = Ref<GameObject>(
        &Label(engine, *play, "GaragePlayText", "PLAY", {0, 0}, {360, 120}, 64)->gameObject());
    garage->_selectText = Ref<GameObject>(
        &Label(engine, *play, "GarageSelectText", "SELECT", {0, 0}, {360, 120}, 64)->gameObject());
    garage->Btn_Play = Ref<GameObject>(play);
    tween->ScaleObj.emplace_back(play);
    GameObject* selected = UiBuilder::MakeImage(engine, *page, "GarageSelected", {0, -150},
                                                {320, 70}, MenuBuilder::kGreen);
    UiStyle::AsPanel(*selected);
    selected->GetComponent<Image>()->raycastTarget = false;
    Label(engine, *selected, "GarageSelectedText", "IN USE", {0, 0}, {320, 70}, 40);
    garage->_selectedImage = Ref<GameObject>(selected);

    Text* timer = Label(engine, *page, "GarageSpecialTimer", "", {0, 200}, {700, 90}, 56);
    timer->gameObject().SetActive(false);
    garage->_specialCarTimerText = Ref<GameObject>(&timer->gameObject());
    auto* clock = b.controllers->AddComponent<TimeManager>();
    clock->_timerTexts.emplace_back(timer);

    b.Focus(*page, play, b.BackButton(*page, "GarageBackBtn"));
}

}  // namespace sw::game
