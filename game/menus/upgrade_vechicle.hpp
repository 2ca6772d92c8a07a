#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Button;
class Text;
}  // namespace sw

namespace sw::game {

class CarScroller;

/// The garage: shows one vehicle at a time with its name, speed and acceleration figures,
/// its price or how it is won, and a lock while it is not owned; steps through the ten
/// regular vehicles and on to the special vehicle, sells vehicles for coins or for watched
/// videos, and chooses the vehicle to play with. Reached through `Instance`.
class UpgradeVechicle : public Component {
  public:
    static UpgradeVechicle* Instance;
    /// Key of the per-vehicle video counters: one decimal digit per vehicle index.
    static const std::string CarVideosCountPref;
    /// The index of the special vehicle, which has no entry in `Cars`.
    static constexpr int kSpecialCar = 10;
    /// Seconds after the start at which the selected-vehicle marker is refreshed once more.
    static constexpr double kSelectedRefreshDelay = 1.0;
    /// Longest tap ray from the camera, metres.
    static constexpr float kTapRayLength = 100.0f;

    // Per-vehicle tables, by vehicle index (the speed and acceleration tables also hold
    // the special vehicle at index 10).
    std::vector<std::string> CarNames;
    std::vector<int> CarPrices;
    std::vector<int> CarSpeeedValues;  ///< filled in as each vehicle is first shown
    std::vector<int> CarAccelerationValues;
    /// The initial video counters, stored when the key is absent.
    std::string CarVideosCount;

    std::vector<Ref<GameObject>> Cars;  ///< display objects of vehicles 0..9
    Ref<GameObject> _carsArray;         ///< their parent; child 10 is the special vehicle
    Ref<CarScroller> carUpgrade;

    int CurrentCarIndex = 0;
    bool nxtPressed = false;
    bool specialCarUnlocked = false;  ///< written every frame by the special vehicle's timer

    Ref<GameObject> Btn_BuyCar;       ///< first child: the price text
    Ref<GameObject> Btn_BuyCarVideo;  ///< first child: the video text
    Ref<GameObject> Btn_Play;
    Ref<GameObject> Btn_NextCar;
    Ref<GameObject> Btn_PrevCar;
    Ref<Text> Text_CarName;
    Ref<Text> Text_CarSpeeds;
    Ref<Text> Text_CarAcceleration;
    Ref<GameObject> freeCarUnlockBG;
    Ref<Text> freeCarUnlockDescriptionText;
    Ref<GameObject> _lock;
    Ref<GameObject> _selectedImage;
    Ref<GameObject> _playText;
    Ref<GameObject> _selectText;
    Ref<GameObject> _specialCarTimerText;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void BtnAct_NextVehicle();
    void BtnAct_PrevVehicle();
    /// Buys the shown vehicle with coins when it is not owned and the balance covers it.
    void BtnBuy();
    /// As BtnBuy, but never for the two reward vehicles.
    void BtnAct_Buy();
    /// Chooses the shown vehicle and goes on to world selection.
    void BtnAct_Play();
    /// One watched video counted for the shown vehicle; the last one opens it.
    void VideoSuccess_CarUnlock();
    /// Asks for a rewarded video that counts for the shown vehicle once watched.
    void BtnAct_BuyCarVideo();
    void UnLockCar();
    void UnlockCarSpecialCars(int _i);
    void CheckCurrent_Vehicle();
    void CheckCurrentVehicle();
    void ShowSelected();
    void Upgrade_In();
    void Upgrade_Out();
    /// A tap on the shown vehicle: refreshes it and, when it is owned, chooses it.
    void RayCastImplementation();

    /// The text under the video button after a counted video with `left` still to watch.
    static std::string VideoText(int left);
    /// The unlock condition shown for reward vehicle 2 or 4; empty for any other.
    static std::string RewardCarText(int vehicle);

  private:
    int CarCount() const { return static_cast<int>(Cars.size()); }
    bool IsOwned(int vehicle) const;
    /// Digit `vehicle` of the stored video counters; 0 when there is none.
    int VideosLeft(int vehicle) const;
    /// The video button is offered only while the shown vehicle still counts videos.
    void RefreshVideoButton();
    /// Speed and acceleration of vehicle `i`, from its tuning on the stand.
    void ShowFigures(int i);
    void ShowSpecialCar(bool shown);
    /// The special vehicle's look of the page: its model, name and timer; no price, no lock.
    void ShowSpecialCarEntry();
    /// Pays `price` and opens the shown vehicle when the balance covers it.
    void BuyShown(int price);
};

}  // namespace sw::game
