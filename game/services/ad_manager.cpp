#include "game/services/ad_manager.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game {

AdManager* AdManager::Instance = nullptr;

SW_REGISTER_COMPONENT(AdManager) {
    t.Field("RotationAdsList", &AdManager::RotationAdsList)
        .Field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
        .Field("AdDelay", &AdManager::AdDelay)
        .Field("LoadingPage", &AdManager::LoadingPage)
        .Field("Launch_Ad", &AdManager::Launch_Ad);
}

void AdManager::OnCreate() {
    Instance = this;
    if (GameObject* page = LoadingPage.Get()) page->SetActive(true);
    Device& device = DeviceOf(engine());
    IsLandScapeGame = device.screenWidth > device.screenHeight;
    device.sleepTimeout = Device::kNeverSleep;
}

void AdManager::OnEnable() {
    sceneListener_ = engine().scenes().AddLoadedListener(
        [this](const std::string& name, int index) { OnSceneLoaded(name, index); });
}

void AdManager::OnDisable() {
    engine().scenes().RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void AdManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdManager::OnStart() {
    SetDefaultValues();
    PrefStore& prefs = engine().prefs();
    SessionCount = prefs.GetInt("SessionCount", 0);
    prefs.SetInt("SessionCount", SessionCount + 1);
}

void AdManager::SetDefaultValues() {
    IsMenuAdShown = false;
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    LastAdShownTime = static_cast<float>(-AdDelay);
}

void AdManager::SetInitialAdIndex(bool IsGotRemoteData) {
    SetDefaultValues();
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
    RequestAd();
    Invoke("LoadFirstScene", IsGotRemoteData ? 3.0 : 2.0, [this] { LoadFirstScene(); });
}

void AdManager::setNextInterstitialAdIndex() {
    ++AdIndexAtRAdsList;
    if (AdIndexAtRAdsList >= static_cast<int>(RotationAdsList.size())) AdIndexAtRAdsList = 0;
}

void AdManager::setNextVideoAdIndex() {
    ++AdIndexAtVideoRAdsList;
    if (AdIndexAtVideoRAdsList >= static_cast<int>(RotationVideoAdsList.size())) AdIndexAtVideoRAdsList = 0;
}

void AdManager::RequestAd() {
    try {
        if (RotationAdsList.empty()) return;
        if (AdIndexAtRAdsList < 0 || AdIndexAtRAdsList >= static_cast<int>(RotationAdsList.size())) {
            throw std::out_of_range("interstitial index " + std::to_string(AdIndexAtRAdsList) +
                                    " outside the rotation of " + std::to_string(RotationAdsList.size()));
        }
        // Only the IronSource slot is served, through the ad-network adapter; the other
        // slots take their turn without loading anything.
    } catch (const std::exception& e) {
        Log::Error(std::string("Request Ad With Delay exception=") + e.what());
    }
}

void AdManager::LoadFirstScene() { engine().scenes().LoadScene(1); }

void AdManager::OnSceneLoaded(const std::string&, int buildIndex) {
    if (buildIndex != 1) return;
    if (GameObject* page = LoadingPage.Get()) page->SetActive(false);
}

}  // namespace sw::game
