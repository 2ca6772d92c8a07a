#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/ad_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Texture;
}

namespace sw::game {

/// Called once when a requested rewarded video has closed: `rewarded` tells whether the
/// network reported the reward during that video.
using RewardVideoCallback = std::function<void(bool rewarded)>;

/// The ad scheduler: every screen reports itself (`RunActions` with a `PageType`) and gets
/// its banner shown or hidden; every listed player action reports itself (`RunActions`
/// with an `Actiontype`) and may take an interstitial turn from the rotation. Rewarded
/// videos are asked for with a callback. Lives on the persistent boot object for the whole
/// run, counts the launches, primes the rotations at the end of the boot hand-shake and
/// loads the first scene. Reached through `Instance`; callers skip their call when there
/// is none.
class AdManager : public Component {
  public:
    static AdManager* Instance;

    std::vector<Ad_Type> RotationAdsList{Ad_Type::Admob, Ad_Type::IronSource, Ad_Type::EngineAds};
    std::vector<Ad_Type> RotationVideoAdsList{Ad_Type::Admob, Ad_Type::IronSource,
                                              Ad_Type::EngineAds};
    /// Levels after whose level-complete page the rate-us prompt may open.
    std::vector<int> RatingPopInLevels;
    int AdIndexAtRAdsList = -1;       ///< next interstitial turn; −1 until primed
    int AdIndexAtVideoRAdsList = -1;  ///< next rewarded turn; −1 until primed
    int AdDelay = 30;                 ///< seconds
    float LastAdShownTime = 0;        ///< play-clock seconds of the last interstitial turn
    int SessionCount = 0;             ///< launches before this one
    /// The pending rewarded video's callback; empty when none waits.
    RewardVideoCallback RewardSuccessEvent;
    Ref<GameObject> LoadingPage;
    std::string MenuAdsJsonLink;
    std::string ExitAdsJsonLink;

    // Interstitial flags, filled by remote configuration.
    bool Menu_CrossPromotion_Ad = false;
    bool Launch_Ad = false;
    bool Menu_Play = false;
    bool World_Play = false;
    bool LvlSelection_Play = false;
    bool Upgrade_Play = false;
    bool Lvl_Win = false;
    bool Lvl_Fail = false;
    bool Pause_Home = false;

    // Banner flags, filled by remote configuration.
    bool BannerAd_Menu = false;
    bool BannerAd_WorldSelection = false;
    bool BannerAd_LvlSelection = false;
    bool BannerAd_Upgrade = false;
    bool BannerAd_InGame = false;
    bool BannerAd_LCPage = false;
    bool BannerAd_LFPage = false;
    bool BannerAd_Pause = false;
    bool BannerAd_Settings = false;

    // Cross-promotion data, written by the feed downloads.
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    std::shared_ptr<Texture> MenuAdTexture;
    std::vector<std::shared_ptr<Texture>> ExitAdTextureList;
    std::vector<std::string> ExitAdImgLinkList;
    std::vector<std::string> ExitAdLinkToList;
    std::vector<std::string> ExitAdLinkToList_All;

    bool IsMenuAdShown = false;
    bool IsLandScapeGame = false;
    int TotalAvailableMenuAdsCount = 0;
    int CurrentMenuAdIndex = 0;
    int TotalExitAdsCount = 0;

    /// Opens the menu cross-promotion page and the rate-us page; set by those pages when
    /// they are built, empty while a scene has none.
    static std::function<void()> OpenMenuAdPage;
    static std::function<void()> OpenRatePage;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// A screen became current: shows or hides the banner for it.
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    /// The player took an action: may take an interstitial turn.
    void RunActions(Actiontype CurrentAction, int LvlNo, int score);
    /// Asks for a rewarded video; `SuccessCallback` replaces any callback still pending.
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    /// A rewarded video has closed.
    void VideoWatchedSuccessfully(bool isRewarded);
    /// Preloads the interstitial of the current turn.
    void RequestAd();
    /// Takes one interstitial turn.
    void ShowAd();

    void SetDefaultValues();
    /// Both rotations to their first turn and the first interstitial preloaded.
    void PrimeRotations();
    /// Primes the rotations when the scheduler starts, for runs that begin in a level or
    /// a sample scene rather than going through the boot's hand-off.
    bool PrimeOnStart = false;
    /// Primes the rotations and loads the first scene 3 s (remote values read) or 2 s later.
    void SetInitialAdIndex(bool IsGotRemoteData);
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    /// Opens the rate-us page when it is due; always false.
    bool CheckAndDisplayRatePopUp(int LvlNo);
    /// The device has a network connection.
    bool isWifi_OR_Data_Availble();

    void ShowLeaderBoards();
    void ShowAchievements();
    void SubmitScore(int score);
    void UnlockAchievements(const std::string& achievement);
    void ShowMoreGames();
    void ShowToast(const std::string& msg);

    /// Loads the scene of build index 1.
    void LoadFirstScene();
    void OnSceneLoaded(const std::string& sceneName, int buildIndex);

    /// The banner flag of `page` (false for `Loading` and unknown pages).
    bool BannerFlag(PageType page) const;

  private:
    int sceneListener_ = 0;
};

}  // namespace sw::game
