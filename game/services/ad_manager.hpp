#pragma once

#include <string>
#include <vector>

#include "game/services/ad_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// The ad scheduler: lives on the persistent boot object for the whole run, counts the
/// launches, primes the ad rotations at the end of the boot hand-shake and loads the first
/// scene. Reached through `Instance`; callers skip their call when there is none.
class AdManager : public Component {
public:
    static AdManager* Instance;

    std::vector<Ad_Type> RotationAdsList{Ad_Type::Admob, Ad_Type::IronSource, Ad_Type::EngineAds};
    std::vector<Ad_Type> RotationVideoAdsList{Ad_Type::Admob, Ad_Type::IronSource, Ad_Type::EngineAds};
    std::vector<int> RatingPopInLevels;
    int AdIndexAtRAdsList = -1;
    int AdIndexAtVideoRAdsList = -1;
    int AdDelay = 30;
    float LastAdShownTime = 0;
    int SessionCount = 0;
    Ref<GameObject> LoadingPage;
    std::string MenuAdsJsonLink;
    std::string ExitAdsJsonLink;

    bool Menu_CrossPromotion_Ad = false;
    bool Launch_Ad = true;
    bool Menu_Play = false;
    bool World_Play = false;
    bool LvlSelection_Play = false;
    bool Upgrade_Play = false;
    bool Lvl_Win = false;
    bool Lvl_Fail = false;
    bool Pause_Home = false;

    bool BannerAd_Menu = false;
    bool BannerAd_WorldSelection = false;
    bool BannerAd_LvlSelection = false;
    bool BannerAd_Upgrade = false;
    bool BannerAd_InGame = false;
    bool BannerAd_LCPage = false;
    bool BannerAd_LFPage = false;
    bool BannerAd_Pause = false;
    bool BannerAd_Settings = false;

    bool IsMenuAdShown = false;
    bool IsLandScapeGame = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetDefaultValues();
    /// Primes the rotations and loads the first scene 3 s (remote values read) or 2 s later.
    void SetInitialAdIndex(bool IsGotRemoteData);
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    /// Preloads the interstitial of the current turn.
    void RequestAd();
    /// Loads the scene of build index 1.
    void LoadFirstScene();
    void OnSceneLoaded(const std::string& sceneName, int buildIndex);

private:
    int sceneListener_ = 0;
};

}  // namespace sw::game
