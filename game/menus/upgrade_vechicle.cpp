/*
 * Drives the garage page: which vehicle is on show, what it costs or needs, and how it is unlocked
 * and chosen. CurrentCarIndex is the vehicle on show, while the stored selection in
 * StaticVariables is the one chosen for play; the two can differ while the player browses.
 * Stepping between the listed vehicles ends in CheckCurrent_Vehicle, which redraws model, figures
 * and buttons. Coins and videos both unlock through UnLockCar, which marks ownership, redraws and
 * selects. kSpecialCar stands outside the Cars list and takes its own path, with
 * specialCarUnlocked set by TimeManager.
 */
#include "game/menus/upgrade_vechicle.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/menus/car_scroller.hpp"
#include "game/menus/garage_model.hpp"
#include "game/menus/level_selection_handler.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/menus/vehicle_figures.hpp"
#include "game/services/ad_manager.hpp"
#include "game/state/my_game_prefs.hpp"
#include "game/state/rs_set_prefs_hash.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;

// The reward vehicles are won in the level-complete flow, never sold.
constexpr int kForestRewardCar = 2;
constexpr int kIceRewardCar = 4;
// A finger that moved further than this between down and up was turning the stand.
constexpr float kTapSlop = 24.0f;  // pixels
constexpr int kPriceFontSize = 30;

bool IsRewardCar(int vehicle) {
    return vehicle == kForestRewardCar || vehicle == kIceRewardCar;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// The text on the first child of a button, where its label sits.
Text* LabelOf(const Ref<GameObject>& button) {
    // Only the first child is looked at, so the label must stay first under its button. Callers
    // have to check for null.
    GameObject* o = button.Get();
    if (!o || o->transform().childCount() == 0) return nullptr;
    return o->transform().GetChild(0)->gameObject().GetComponent<Text>();
}

template <class T>
T At(const std::vector<T>& table, int index, T fallback = {}) {
    // The tables are filled from data and may be shorter than the car list; an index outside gives
    // a blank name or a 0 instead of a bad read.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return fallback;
    return table[static_cast<std::size_t>(index)];
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

UpgradeVechicle* UpgradeVechicle::Instance = nullptr;
// Names a string with one digit per vehicle, the videos still to be watched for it.
const std::string UpgradeVechicle::CarVideosCountPref = "CarVideosCountPrefA";

SW_REGISTER_COMPONENT(UpgradeVechicle) {
    t.Field("CarNames", &UpgradeVechicle::CarNames)
        .Field("CarPrices", &UpgradeVechicle::CarPrices)
        .Field("CarSpeeedValues", &UpgradeVechicle::CarSpeeedValues)
        .Field("CarAccelerationValues", &UpgradeVechicle::CarAccelerationValues)
        .Field("CarVideosCount", &UpgradeVechicle::CarVideosCount)
        .Field("Cars", &UpgradeVechicle::Cars)
        .Field("_carsArray", &UpgradeVechicle::_carsArray)
        .Field("carUpgrade", &UpgradeVechicle::carUpgrade)
        .Field("Btn_BuyCar", &UpgradeVechicle::Btn_BuyCar)
        .Field("Btn_BuyCarVideo", &UpgradeVechicle::Btn_BuyCarVideo)
        .Field("Btn_Play", &UpgradeVechicle::Btn_Play)
        .Field("Btn_NextCar", &UpgradeVechicle::Btn_NextCar)
        .Field("Btn_PrevCar", &UpgradeVechicle::Btn_PrevCar)
        .Field("Text_CarName", &UpgradeVechicle::Text_CarName)
        .Field("Text_CarSpeeds", &UpgradeVechicle::Text_CarSpeeds)
        .Field("Text_CarAcceleration", &UpgradeVechicle::Text_CarAcceleration)
        .Field("freeCarUnlockBG", &UpgradeVechicle::freeCarUnlockBG)
        .Field("freeCarUnlockDescriptionText", &UpgradeVechicle::freeCarUnlockDescriptionText)
        .Field("_lock", &UpgradeVechicle::_lock)
        .Field("_selectedImage", &UpgradeVechicle::_selectedImage)
        .Field("_playText", &UpgradeVechicle::_playText)
        .Field("_selectText", &UpgradeVechicle::_selectText)
        .Field("_specialCarTimerText", &UpgradeVechicle::_specialCarTimerText);

    // The garage page's buttons reach these by name.
    RegisterMessage("BtnAct_NextVehicle", &UpgradeVechicle::BtnAct_NextVehicle);
    RegisterMessage("BtnAct_PrevVehicle", &UpgradeVechicle::BtnAct_PrevVehicle);
    RegisterMessage("BtnBuy", &UpgradeVechicle::BtnBuy);
    RegisterMessage("BtnAct_Buy", &UpgradeVechicle::BtnAct_Buy);
    RegisterMessage("BtnAct_Play", &UpgradeVechicle::BtnAct_Play);
    RegisterMessage("BtnAct_BuyCarVideo", &UpgradeVechicle::BtnAct_BuyCarVideo);
    RegisterMessage("VideoSuccess_CarUnlock", &UpgradeVechicle::VideoSuccess_CarUnlock);
    RegisterMessage("Upgrade_In", &UpgradeVechicle::Upgrade_In);
    RegisterMessage("Upgrade_Out", &UpgradeVechicle::Upgrade_Out);
}

std::string UpgradeVechicle::VideoText(int left) {
    return "WATCH " + std::to_string(left) + " VIDEO(S) TO UNLOCK THE CAR";
}

std::string UpgradeVechicle::RewardCarText(int vehicle) {
    if (vehicle == kForestRewardCar)
        return "COMPLETE 10 LEVELS IN FOREST\nWORLD TO UNLOCK THIS CAR";
    if (vehicle == kIceRewardCar) return "COMPLETE 10 LEVELS IN ICE AGE\nWORLD TO UNLOCK THIS CAR";
    return {};
}

void UpgradeVechicle::OnCreate() {
    Instance = this;
    // Both preferences are set up before CheckCurrent_Vehicle, whose redraw asks for ownership and
    // for videos left. Upgrade_In likewise has to come before it, as it loads the index the redraw
    // uses.
    RS_SetPrefsHash::SetHashPrefs_String(MyGamePrefs::UnlockedCars,
                                         MyGamePrefs::InitialUnlockedCars);
    RS_SetPrefsHash::SetHashPrefs_String(CarVideosCountPref, CarVideosCount);
    nxtPressed = false;
    Upgrade_In();
    CheckCurrent_Vehicle();
    RefreshVideoButton();
}

void UpgradeVechicle::OnStart() {
    Invoke("ShowSelected", kSelectedRefreshDelay, [this] { ShowSelected(); });
}

void UpgradeVechicle::OnUpdate() {
    ShowSelected();
    const auto& touches = Input::For(engine()).touches();
    if (touches.size() != 1) return;
    const Touch& touch = touches[0];
    // A tap is one unclaimed finger just lifted, within 24 pixels of where it went down: 15 across
    // and 20 down make 25, already too far.
    if (touch.phase == TouchPhase::Ended && !touch.claimed &&
        glm::length(touch.position - touch.startPosition) <= kTapSlop) {
        RayCastImplementation();
    }
}

void UpgradeVechicle::OnDestroy() {
    // OnCreate takes over Instance without a check, so an older garage may find a newer one here
    // and must leave it.
    if (Instance == this) Instance = nullptr;
    CarNames.clear();
    CarPrices.clear();
    CarSpeeedValues.clear();
    CarAccelerationValues.clear();
    Cars.clear();
    for (Ref<GameObject>* r : {&_carsArray, &Btn_BuyCar, &Btn_BuyCarVideo, &Btn_Play, &Btn_NextCar,
                               &Btn_PrevCar, &freeCarUnlockBG, &_lock, &_selectedImage, &_playText,
                               &_selectText, &_specialCarTimerText}) {
        r->Reset();
    }
    carUpgrade.Reset();
    Text_CarName.Reset();
    Text_CarSpeeds.Reset();
    Text_CarAcceleration.Reset();
    freeCarUnlockDescriptionText.Reset();
}

bool UpgradeVechicle::IsOwned(int vehicle) const {
    return MyGamePrefs::IsVehicleOwned(vehicle);
}

// The digit at the vehicle's place is its count: with "0350", vehicle 1 has 3 videos left, and
// vehicle 6, beyond the end, has 0. A character that is no digit also counts as 0, and one vehicle
// can need 9 videos at most.
int UpgradeVechicle::VideosLeft(int vehicle) const {
    const std::string digits = engine().prefs().GetString(CarVideosCountPref, "");
    if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= digits.size()) return 0;
    const char c = digits[static_cast<std::size_t>(vehicle)];
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
}

void UpgradeVechicle::Upgrade_In() {
    CurrentCarIndex = SV::_iSelectedVechicle();
}

void UpgradeVechicle::Upgrade_Out() {
    SetActive(Btn_NextCar, false);
    SetActive(Btn_PrevCar, false);
}

void UpgradeVechicle::ShowSpecialCar(bool shown) {
    GameObject* cars = _carsArray.Get();
    // The special vehicle is found by its place among the children, so their order matters; with
    // too few children nothing happens.
    if (!cars || cars->transform().childCount() <= kSpecialCar) return;
    cars->transform().GetChild(kSpecialCar)->gameObject().SetActive(shown);
}

// Shows the model, name and price or unlock text of the current vehicle. It leaves the buy and
// play buttons alone and does not ask about ownership, so a full redraw goes through
// CheckCurrent_Vehicle.
void UpgradeVechicle::CheckCurrentVehicle() {
    const int i = CurrentCarIndex;
    for (const Ref<GameObject>& car : Cars) SetActive(car, false);
    // The special vehicle's model is no entry of Cars; it is on show only at its own index.
    ShowSpecialCar(i == kSpecialCar);
    if (i < 0 || i >= CarCount()) return;  // the special vehicle: its own display child
    if (GameObject* car = Cars[static_cast<std::size_t>(i)].Get()) {
        car->SetActive(true);
        glm::vec3 at = car->transform().localPosition();
        at.y = 0.5f;
        car->transform().localPosition(at);
    }
    if (Text* name = Text_CarName.Get()) name->text = Upper(At(CarNames, i));
    if (IsRewardCar(i)) {
        SetActive(freeCarUnlockBG, true);
        if (Text* text = freeCarUnlockDescriptionText.Get()) text->text = RewardCarText(i);
    } else {
        SetActive(freeCarUnlockBG, false);
        if (Text* price = LabelOf(Btn_BuyCar)) {
            price->text = std::to_string(At(CarPrices, i));
            price->fontSize = kPriceFontSize;
        }
    }
}

// The figures are left to the caller. Both buying buttons go off, and Play follows
// specialCarUnlocked alone, since ownership plays no part in this entry.
void UpgradeVechicle::ShowSpecialCarEntry() {
    for (const Ref<GameObject>& car : Cars) SetActive(car, false);
    ShowSpecialCar(true);
    if (CarScroller* stand = carUpgrade.Get(); stand && !stand->start)
        stand->currentcar = kSpecialCar;
    SetActive(Btn_BuyCar, false);
    SetActive(Btn_BuyCarVideo, false);
    SetActive(freeCarUnlockBG, false);
    SetActive(Btn_Play, specialCarUnlocked);
    if (Text* name = Text_CarName.Get()) name->text = "SPECIAL CAR";
    SetActive(_specialCarTimerText, true);
    SetActive(_lock, false);
}

void UpgradeVechicle::CheckCurrent_Vehicle() {
    const int i = CurrentCarIndex;
    SetActive(Btn_PrevCar, i != 0);
    SetActive(Btn_NextCar, i + 1 < CarCount());
    if (i == kSpecialCar) {
        // Never sold: the garage opened on it shows its timer and, once the day is up, Play.
        ShowFigures(i);
        ShowSpecialCarEntry();
        return;
    }
    CheckCurrentVehicle();
    // The stand spins whichever vehicle is on show.
    if (CarScroller* stand = carUpgrade.Get(); stand && !stand->start) stand->currentcar = i;
    ShowFigures(i);
    if (IsOwned(i)) {
        SetActive(Btn_BuyCar, false);
        // Has to come after CheckCurrentVehicle, which turns this panel on for a reward vehicle
        // whether it is owned or not.
        SetActive(freeCarUnlockBG, false);
        SetActive(Btn_Play, true);
        SetActive(_lock, false);
    } else {
        SetActive(Btn_Play, false);
        if (IsRewardCar(i)) {
            SetActive(Btn_BuyCar, false);
            SetActive(freeCarUnlockBG, true);
        } else {
            SetActive(freeCarUnlockBG, false);
            SetActive(Btn_BuyCar, true);
            if (GameObject* buy = Btn_BuyCar.Get()) buy->transform().localScale(glm::vec3(1.0f));
        }
        SetActive(_lock, true);
    }
    RefreshVideoButton();
}

void UpgradeVechicle::ShowFigures(int i) {
    // A vehicle's figures are learnt with its model, the first time it is on show.
    GameObject* cars = _carsArray.Get();
    // Figures from the data stand until a model offers a tuning; from then on the computed ones
    // replace them on each call.
    if (cars && i >= 0 && i < cars->transform().childCount()) {
        auto* place = cars->transform().GetChild(i)->gameObject().GetComponent<GarageModel>();
        if (const VehicleTuning* tuning = place ? place->Tuning() : nullptr) {
            const auto at = static_cast<std::size_t>(i);
            // A table of 3 entries grows to 6 for vehicle 5; the gap at 3 and 4 holds 0 until
            // those vehicles are shown.
            if (CarSpeeedValues.size() <= at) CarSpeeedValues.resize(at + 1, 0);
            if (CarAccelerationValues.size() <= at) CarAccelerationValues.resize(at + 1, 0);
            CarSpeeedValues[at] = VehicleFigures::Speed(*tuning);
            CarAccelerationValues[at] = VehicleFigures::Acceleration(*tuning);
        }
    }
    if (Text* speed = Text_CarSpeeds.Get()) speed->text = std::to_string(At(CarSpeeedValues, i));
    if (Text* accel = Text_CarAcceleration.Get())
        accel->text = std::to_string(At(CarAccelerationValues, i));
}

void UpgradeVechicle::RefreshVideoButton() {
    const int i = CurrentCarIndex;
    // The range test comes first, which keeps out the special vehicle; reward and owned vehicles
    // have no video offer even if their digit is above 0.
    const bool offered =
        i >= 0 && i < CarCount() && !IsRewardCar(i) && !IsOwned(i) && VideosLeft(i) > 0;
    SetActive(Btn_BuyCarVideo, offered);
    // A vehicle met for the first time shows how many videos it takes.
    if (Text* text = LabelOf(Btn_BuyCarVideo); text && offered)
        text->text = VideoText(VideosLeft(i));
}

void UpgradeVechicle::BtnAct_NextVehicle() {
    nxtPressed = true;
    if (CurrentCarIndex <= CarCount() - 2) {
        ++CurrentCarIndex;
        CheckCurrent_Vehicle();
        SetActive(_specialCarTimerText, false);
    } else if (CurrentCarIndex == CarCount() - 1) {
        CurrentCarIndex = kSpecialCar;
        // Arriving here stores the selection at once, whereas stepping between the other vehicles
        // leaves it until Play or an unlock.
        SV::_iSelectedVechicle(kSpecialCar);
        ShowFigures(kSpecialCar);
        ShowSpecialCarEntry();
    }
    ShowSelected();
}

void UpgradeVechicle::BtnAct_PrevVehicle() {
    nxtPressed = true;
    if (CurrentCarIndex > 0) {
        --CurrentCarIndex;
        CheckCurrent_Vehicle();
    }
    if (CurrentCarIndex < CarCount() - 1) {
        SetActive(_specialCarTimerText, false);
    } else if (CurrentCarIndex == CarCount() - 1) {
        SetActive(_specialCarTimerText, true);
    }
    ShowSelected();
}

void UpgradeVechicle::BuyShown(int price) {
    // An exact match is enough: 500 coins buy a vehicle priced at 500. Too few coins end the call
    // without a message.
    if (SV::_iTotalCoins() < price) return;
    // One branch or the other takes the price off, so a change here must not charge in both.
    if (MenuUIManager* menu = MenuUIManager::Instance) {
        menu->UpdateScore(-price);
        menu->UpdateText();
    } else {
        SV::_iTotalCoins(SV::_iTotalCoins() - price);
    }
    UnLockCar();
}

void UpgradeVechicle::BtnBuy() {
    const int i = CurrentCarIndex;
    if (i < 0 || i >= CarCount() || IsOwned(i)) return;
    BuyShown(At(CarPrices, i));
}

void UpgradeVechicle::BtnAct_Buy() {
    const int i = CurrentCarIndex;
    // An owned vehicle is turned away so that it cannot be paid for twice; the range test turns
    // away the special one.
    if (i < 0 || i >= CarCount() || IsRewardCar(i) || IsOwned(i)) return;
    BuyShown(At(CarPrices, i));
}

void UpgradeVechicle::UnLockCar() {
    UnlockCarSpecialCars(CurrentCarIndex);
}

void UpgradeVechicle::UnlockCarSpecialCars(int _i) {
    // Ownership is stored before the redraw, which reads it to swap the buy button for Play.
    // Redraw and selection use CurrentCarIndex, not _i, so a caller passing another vehicle
    // unlocks that one but selects the one on show.
    MyGamePrefs::MarkVehicleOwned(_i);
    CheckCurrent_Vehicle();
    SV::_iSelectedVechicle(CurrentCarIndex);
}

void UpgradeVechicle::VideoSuccess_CarUnlock() {
    const int i = CurrentCarIndex;
    int a = VideosLeft(i);
    // A count above 0 also proves that the digit exists, so the write below stays inside the
    // string.
    if (a > 0) {
        std::string digits = engine().prefs().GetString(CarVideosCountPref, "");
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + a - 1);
        // Stored before the unlock, because the redraw inside it reads the count again. A 3
        // becomes 2 and the label asks for 2 more videos; a 1 becomes 0 and unlocks the vehicle,
        // which hides the button.
        engine().prefs().SetString(CarVideosCountPref, digits);
        if (a == 1) UnLockCar();
        a -= 1;
    }
    if (Text* text = LabelOf(Btn_BuyCarVideo)) text->text = VideoText(a);
}

void UpgradeVechicle::BtnAct_BuyCarVideo() {
    if (VideosLeft(CurrentCarIndex) <= 0) return;
    AdManager* ads = AdManager::Instance;
    if (!ads) return;  // no ad scheduler, no video to watch
    // The video counts for the vehicle shown when it was asked for, if the garage is still
    // there and still shows it when the video ends.
    Ref<UpgradeVechicle> self(this);
    // VideoSuccess_CarUnlock takes no vehicle and credits CurrentCarIndex, hence the copy to
    // compare with. Without it, stepping on while the video runs would credit the wrong vehicle.
    const int vehicle = CurrentCarIndex;
    ads->ShowRewardVideoWithCallback([self, vehicle](bool rewarded) {
        UpgradeVechicle* garage = self.Get();
        if (rewarded && garage && garage->CurrentCarIndex == vehicle)
            garage->VideoSuccess_CarUnlock();
    });
}

void UpgradeVechicle::BtnAct_Play() {
    SV::_iSelectedVechicle(CurrentCarIndex);
    if (MenuUIManager* menu = MenuUIManager::Instance) menu->Menu_Action("LevelSelection");
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::Upgrade_Play, 1, 0);
    if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance) {
        levels->LevelBtnColorChanger();
        // The map opens on the world last chosen, whether Play or a tap chose the vehicle.
        levels->SetPosRecentLevel();
    }
}

void UpgradeVechicle::ShowSelected() {
    const int s = SV::_iSelectedVechicle();
    GameObject* cars = _carsArray.Get();
    // The selected vehicle counts as on show when its child of _carsArray is active, so the
    // children must stand in vehicle order. An index outside the children gives the select text,
    // not the play text.
    const GameObject* child = cars && s >= 0 && s < cars->transform().childCount()
                                  ? &cars->transform().GetChild(s)->gameObject()
                                  : nullptr;
    const bool shown = child && child->activeSelf();
    SetActive(_selectedImage, shown);
    SetActive(_playText, shown);
    SetActive(_selectText, !shown);
    // The special vehicle's wait may end while the page is open, so Play follows the flag on each
    // call. Once an arrow has been pressed this stops, since another vehicle may be on show while
    // the special one is still selected.
    if (s == kSpecialCar && !nxtPressed) SetActive(Btn_Play, specialCarUnlocked);
}

void UpgradeVechicle::RayCastImplementation() {
    Camera* camera = Camera::Main(engine());
    const auto& touches = Input::For(engine()).touches();
    if (!camera || touches.empty()) return;
    const Device& device = DeviceOf(engine());
    const float w = static_cast<float>(std::max(device.screenWidth, 1));
    const float h = static_cast<float>(std::max(device.screenHeight, 1));
    const glm::vec2 p = touches[0].position;
    // Half the view's height at distance 1, taking the field of view as vertical: 60 degrees give
    // 0.577. On a 1920 x 1080 screen a touch at x 1440 maps to 0.5, and times 0.577 and 1.78 that
    // makes 0.51 to the right; at y 540 nothing is added upwards.
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const Transform& lens = camera->transform();
    const glm::vec3 direction = lens.forward() +
                                lens.right() * ((2.0f * p.x / w - 1.0f) * halfHeight * (w / h)) +
                                lens.up() * ((2.0f * p.y / h - 1.0f) * halfHeight);
    RaycastHit hit;
    if (!PhysicsWorld::For(engine()).Raycast(lens.position(), direction, kTapRayLength, hit))
        return;

    const Collider* collider = hit.collider.Get();
    if (!collider || collider->gameObject().tag().find("Player") == std::string::npos) return;
    // The hit only proves that a tagged object was touched; the vehicle is taken from
    // CurrentCarIndex. One that is not owned is redrawn and nothing more.
    CheckCurrentVehicle();
    if (IsOwned(CurrentCarIndex)) BtnAct_Play();
}

}  // namespace sw::game
