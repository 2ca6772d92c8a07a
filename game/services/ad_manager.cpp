/*
 * Decides when an ad request reaches AdController and which rotation slot takes the turn. Priming
 * moves both rotation indices from -1 to the first slot; before that, interstitial and video
 * requests show nothing, while banners depend only on their page flags. Screens and player actions
 * come in through the two RunActions overloads, and the action flags lead to ShowAd, which applies
 * the delay and moves the rotation on. A video's callback waits in RewardSuccessEvent until
 * VideoWatchedSuccessfully passes it the result. In the boot path SetInitialAdIndex primes first
 * and loads scene 1 later, whose arrival hides the loading page and offers the launch
 * interstitial.
 */
#include "game/services/ad_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "game/play/in_game_ui_handler.hpp"
#include "game/services/ad_controller.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/link_opener.hpp"
#include "game/services/maker_links.hpp"
#include "game/services/play_services_handler.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

AdManager* AdManager::Instance = nullptr;
// Static, so a page can set these whether or not a scheduler exists yet. Both are tested before
// they are called, and an empty one simply means no page opens.
std::function<void()> AdManager::OpenMenuAdPage;
std::function<void()> AdManager::OpenRatePage;

// The quoted names are separate from the C++ ones: when a member is renamed, its string has to
// stay as it is for existing data and message senders to keep finding it.
SW_REGISTER_COMPONENT(AdManager) {
    t.Field("RotationAdsList", &AdManager::RotationAdsList)
        .Field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
        .Field("RatingPopInLevels", &AdManager::RatingPopInLevels)
        .Field("AdDelay", &AdManager::AdDelay)
        .Field("LoadingPage", &AdManager::LoadingPage)
        .Field("MenuAdsJsonLink", &AdManager::MenuAdsJsonLink)
        .Field("ExitAdsJsonLink", &AdManager::ExitAdsJsonLink)
        .Field("Menu_CrossPromotion_Ad", &AdManager::Menu_CrossPromotion_Ad)
        .Field("Launch_Ad", &AdManager::Launch_Ad)
        .Field("Menu_Play", &AdManager::Menu_Play)
        .Field("World_Play", &AdManager::World_Play)
        .Field("LvlSelection_Play", &AdManager::LvlSelection_Play)
        .Field("Upgrade_Play", &AdManager::Upgrade_Play)
        .Field("Lvl_Win", &AdManager::Lvl_Win)
        .Field("Lvl_Fail", &AdManager::Lvl_Fail)
        .Field("Pause_Home", &AdManager::Pause_Home)
        .Field("BannerAd_Menu", &AdManager::BannerAd_Menu)
        .Field("BannerAd_WorldSelection", &AdManager::BannerAd_WorldSelection)
        .Field("BannerAd_LvlSelection", &AdManager::BannerAd_LvlSelection)
        .Field("BannerAd_Upgrade", &AdManager::BannerAd_Upgrade)
        .Field("BannerAd_InGame", &AdManager::BannerAd_InGame)
        .Field("BannerAd_LCPage", &AdManager::BannerAd_LCPage)
        .Field("BannerAd_LFPage", &AdManager::BannerAd_LFPage)
        .Field("BannerAd_Pause", &AdManager::BannerAd_Pause)
        .Field("BannerAd_Settings", &AdManager::BannerAd_Settings);
    RegisterMessage("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
    RegisterMessage("ShowAchievements", &AdManager::ShowAchievements);
    RegisterMessage("ShowMoreGames", &AdManager::ShowMoreGames);
    // Run by message, ShowAd skips the per-action flags that RunActions checks, but the priming
    // and delay rules inside it still hold.
    RegisterMessage("ShowAd", &AdManager::ShowAd);
}

void AdManager::OnCreate() {
    Instance = this;
    if (GameObject* page = LoadingPage.Get()) page->SetActive(true);
    Device& device = DeviceOf(engine());
    // Measured once at creation and not updated on a later rotation. A square screen counts as
    // portrait, because the comparison is strict.
    IsLandScapeGame = device.screenWidth > device.screenHeight;
    device.sleepTimeout = Device::kNeverSleep;
}

void AdManager::OnEnable() {
    // Registered on enable rather than in OnStart, so that a scene arriving before the start is
    // still heard; OnSceneLoaded relies on this to prime early.
    sceneListener_ = engine().scenes().AddLoadedListener(
        [this](const std::string& name, int index) { OnSceneLoaded(name, index); });
}

void AdManager::OnDisable() {
    // The listener captures this, so it has to be removed before the component goes away, or a
    // later scene load would call into a dead object.
    engine().scenes().RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void AdManager::OnDestroy() {
    // Compared first, so that destroying an older scheduler does not clear the pointer of a newer
    // one.
    if (Instance == this) Instance = nullptr;
    // Drops a callback still waiting, together with whatever it captured; it is not called.
    RewardSuccessEvent = nullptr;
}

void AdManager::OnStart() {
    // A run that started in a scene may have primed already, at that scene's arrival.
    if (!PrimeOnStart || AdIndexAtRAdsList < 0) SetDefaultValues();
    PrefStore& prefs = engine().prefs();
    // SessionCount keeps the stored value from before this launch while the store gets one more:
    // the first launch reads 0 and saves 1, the second reads 1 and saves 2.
    SessionCount = prefs.GetInt("SessionCount", 0);
    prefs.SetInt("SessionCount", SessionCount + 1);
    // Still negative here means no scene arrival has primed the rotations yet. The check keeps a
    // run from priming twice, which would reset the delay and the menu-ad mark.
    if (PrimeOnStart && AdIndexAtRAdsList < 0) PrimeRotations();
}

// Puts the scheduler back into its unprimed state. Called alone it stops interstitial turns and
// videos until the indices are advanced again; PrimeRotations does that straight after.
void AdManager::SetDefaultValues() {
    IsMenuAdShown = false;
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    // Dated one full delay back so the first turn need not wait: with AdDelay 30 the stamp is -30,
    // and at time 0 the test in ShowAd compares 0 with -30 + 30.
    LastAdShownTime = static_cast<float>(-AdDelay);
}

// The order matters: the reset sets both indices to -1, each advance then lands on 0, and only
// then can RequestAd read a valid slot.
void AdManager::PrimeRotations() {
    SetDefaultValues();
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
    RequestAd();
}

void AdManager::SetInitialAdIndex(bool IsGotRemoteData) {
    PrimeRotations();
    // Priming is already done when the wait begins, so a preload started by RequestAd has these
    // seconds to progress before scene 1 asks for the launch interstitial.
    Invoke("LoadFirstScene", IsGotRemoteData ? 3.0 : 2.0, [this] { LoadFirstScene(); });
}

// Steps to the next slot and wraps at the end: with three slots the index runs 0, 1, 2, 0. An
// empty list also gives 0, which is no valid slot, so users of the index test for an empty list
// separately.
void AdManager::setNextInterstitialAdIndex() {
    ++AdIndexAtRAdsList;
    if (AdIndexAtRAdsList >= static_cast<int>(RotationAdsList.size())) AdIndexAtRAdsList = 0;
}

void AdManager::setNextVideoAdIndex() {
    ++AdIndexAtVideoRAdsList;
    if (AdIndexAtVideoRAdsList >= static_cast<int>(RotationVideoAdsList.size()))
        AdIndexAtVideoRAdsList = 0;
}

void AdManager::RequestAd() {
    // The range error thrown below is caught in this same method and ends up as a log line, so a
    // bad index costs a preload but does not stop the caller.
    try {
        if (RotationAdsList.empty()) return;
        if (AdIndexAtRAdsList < 0 ||
            AdIndexAtRAdsList >= static_cast<int>(RotationAdsList.size())) {
            throw std::out_of_range("interstitial index " + std::to_string(AdIndexAtRAdsList) +
                                    " outside the rotation of " +
                                    std::to_string(RotationAdsList.size()));
        }
        // Only the IronSource slot is served; the other slots take their turn unloaded.
        if (RotationAdsList[static_cast<std::size_t>(AdIndexAtRAdsList)] == Ad_Type::IronSource) {
            if (AdController* adapter = AdController::Instance)
                adapter->RequestIronSourceInterstitial();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Request Ad With Delay exception=") + e.what());
    }
}

// Goes through three gates in order: primed with a non-empty list, delay passed, slot served.
// Failing either of the first two leaves the index and the time stamp untouched; an unserved slot
// still uses up its turn.
void AdManager::ShowAd() {
    // A turn that shows nothing is an ordinary outcome of the rules (not primed yet, held
    // back, an unserved slot), so these lines are warnings: play goes on as planned.
    if (AdIndexAtRAdsList < 0 || RotationAdsList.empty()) {
        Log::Warning("------- Wait for addelay or Ads Not Activated");
        return;
    }
    // Two interstitials a few seconds apart drive players away: a turn that comes within
    // AdDelay seconds of the last one waits, and is not used up.
    const double now = engine().clock().time();
    // With a stamp of 100 and a delay of 30, a call at 129 waits and one at 130 goes ahead. The
    // small tolerance gives a turn right at the limit some slack. AdDelay is read afresh here, so
    // a changed value applies to the current wait.
    if (now + 1e-6 < static_cast<double>(LastAdShownTime) + AdDelay) {
        Log::Warning("------- Wait for addelay or Ads Not Activated");
        return;
    }
    // Remote lists can shrink after priming; the index is taken back into the list.
    if (AdIndexAtRAdsList >= static_cast<int>(RotationAdsList.size())) AdIndexAtRAdsList = 0;
    if (RotationAdsList[static_cast<std::size_t>(AdIndexAtRAdsList)] == Ad_Type::IronSource) {
        if (AdController* adapter = AdController::Instance) adapter->ShowIronSourceInterstitial();
    } else {
        Log::Warning("----------- Ads Not Activated");
    }
    // Reached for unserved slots and without an adapter too, so such a turn also starts a new
    // delay. With the default list, the first turn shows nothing and the IronSource slot comes up
    // at least AdDelay seconds later.
    LastAdShownTime = static_cast<float>(now);
    setNextInterstitialAdIndex();
}

bool AdManager::BannerFlag(PageType page) const {
    switch (page) {
        case PageType::Menu:
            return BannerAd_Menu;
        case PageType::LvlSelection:
            return BannerAd_LvlSelection;
        case PageType::Upgrade:
            return BannerAd_Upgrade;
        case PageType::InGame:
            return BannerAd_InGame;
        case PageType::LCPage:
            return BannerAd_LCPage;
        case PageType::LFPage:
            return BannerAd_LFPage;
        case PageType::Pause:
            return BannerAd_Pause;
        case PageType::Settings:
            return BannerAd_Settings;
        case PageType::WorldSelection:
            return BannerAd_WorldSelection;
        case PageType::Loading:
            return false;
    }
    // Reached only by values outside the enumeration, such as 8, which PageType skips; they get no
    // banner.
    return false;
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int /*score*/) {
    bool showBanner = false;
    if (CurrentPage == PageType::Menu) {
        // All four conditions must hold: the flag is on, the page has not been opened since the
        // last reset, its picture has arrived and the scene has set an opener. If one is missing,
        // IsMenuAdShown stays false and a later menu visit tries again.
        if (Menu_CrossPromotion_Ad && !IsMenuAdShown && MenuAdTexture && OpenMenuAdPage) {
            OpenMenuAdPage();
            IsMenuAdShown = true;
        }
        showBanner = BannerAd_Menu;
        if (PlayServicesHandler* services = PlayServicesHandler::instance)
            services->CheckAutoSignIn();
    } else if (CurrentPage == PageType::LCPage) {
        showBanner = BannerAd_LCPage;
        CheckAndDisplayRatePopUp(LvlNo);
    } else {
        showBanner = BannerFlag(CurrentPage);
    }
    AdController* adapter = AdController::Instance;
    // Tested only after the page work above, so the cross-promotion page, sign-in and rating
    // prompt still run without an ad adapter.
    if (!adapter) return;
    if (showBanner) {
        adapter->ShowIronSourceBannerAd();
    } else {
        // A page without its flag actively hides the banner, since one shown by the previous page
        // would otherwise stay up.
        adapter->HideIronSourceBannerAd();
    }
}

namespace {

// Groups level wins into event names: 10 gives LevelWin_10, 11 to 15 give LevelWin_10_15, 16 to 20
// give LevelWin_15_20 and 22 to 30 give LevelWin_21_30. The tests run upwards, so their order sets
// the bounds.
std::string LevelWinEvent(int LvlNo) {
    if (LvlNo <= 10) return "LevelWin_" + std::to_string(LvlNo);
    if (LvlNo <= 15) return "LevelWin_10_15";
    if (LvlNo <= 20) return "LevelWin_15_20";
    // Level 21 is counted with the levels above 30, as the live funnel has always had it.
    if (LvlNo == 21) return "LevelWin_30+";
    if (LvlNo <= 30) return "LevelWin_21_30";
    return "LevelWin_30+";
}

}  // namespace

void AdManager::RunActions(Actiontype CurrentAction, int LvlNo, int /*score*/) {
    FirebaseController* analytics = FirebaseController::Instance;
    switch (CurrentAction) {
        case Actiontype::Launch_Ad:
            if (Launch_Ad) {
                ShowAd();
                // Cleared even if ShowAd was held back, so the launch turn is offered once and not
                // again when scene 1 is reloaded.
                Launch_Ad = false;
            }
            break;
        case Actiontype::Menu_Play:
            if (Menu_Play) ShowAd();
            break;
        case Actiontype::LvlSelection_Play:
            if (LvlSelection_Play) ShowAd();
            break;
        case Actiontype::Upgrade_Play:
            if (Upgrade_Play) ShowAd();
            break;
        case Actiontype::Pause_Home:
            if (Pause_Home) ShowAd();
            break;
        case Actiontype::World_Play:
            if (World_Play) ShowAd();
            break;
        case Actiontype::Lvl_Win: {
            // A player who has just watched the double-coins video is spared the interstitial.
            InGameUIHandler* hud = InGameUIHandler::Instance;
            // Without a hud the reward state is unknown, so no interstitial is taken; the win is
            // logged either way.
            if (Lvl_Win && hud && !hud->VideoReward_2x) ShowAd();
            if (analytics) analytics->LogFirebaseEvent(LevelWinEvent(LvlNo), "Success", "");
            break;
        }
        case Actiontype::Lvl_Fail:
            if (Lvl_Fail) ShowAd();
            // Failures are logged per level up to 20 and not above, whatever the Lvl_Fail ad flag
            // says.
            if (LvlNo <= 20 && analytics)
                analytics->LogFirebaseEvent("LevelFail_" + std::to_string(LvlNo), "Fail", "");
            break;
        case Actiontype::LC_Next:
            break;
    }
}

// Stores the callback before asking for the video, so that it is in place when the video closes.
// Unlike ShowAd there is no delay between turns, but a slot other than IronSource likewise uses up
// its turn.
void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    RewardSuccessEvent = std::move(SuccessCallback);
    if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) return;
    if (AdIndexAtVideoRAdsList >= static_cast<int>(RotationVideoAdsList.size()))
        AdIndexAtVideoRAdsList = 0;
    if (RotationVideoAdsList[static_cast<std::size_t>(AdIndexAtVideoRAdsList)] ==
        Ad_Type::IronSource) {
        if (AdController* adapter = AdController::Instance) adapter->ShowIronSourceRewardedVideo();
    }
    setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (!RewardSuccessEvent) return;
    // Cleared before the call: the reward code may ask for the next video at once.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // a second close event might pass the test above.
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
}

bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
    if (!isWifi_OR_Data_Availble()) return false;
    if (std::find(RatingPopInLevels.begin(), RatingPopInLevels.end(), LvlNo) ==
        RatingPopInLevels.end())
        return false;
    // The mark is text, not a number: a missing entry reads as "false" and allows the prompt,
    // while any other stored value suppresses it.
    if (engine().prefs().GetString("IsRated", "false") != "false") return false;
    if (OpenRatePage) OpenRatePage();
    return false;
}

bool AdManager::isWifi_OR_Data_Availble() {
    const Device& device = DeviceOf(engine());
    return device.reachableViaCarrier || device.reachableViaLocalArea;
}

void AdManager::ShowLeaderBoards() {
    if (PlayServicesHandler* services = PlayServicesHandler::instance) services->ShowLeaderBoards();
}

void AdManager::ShowAchievements() {
    if (PlayServicesHandler* services = PlayServicesHandler::instance) services->ShowAchievements();
}

void AdManager::SubmitScore(int score) {
    if (PlayServicesHandler* services = PlayServicesHandler::instance)
        services->SubmitScoreToLB(score);
}

void AdManager::UnlockAchievements(const std::string& achievement) {
    if (PlayServicesHandler* services = PlayServicesHandler::instance)
        services->Check_UnlockAchievement(achievement);
}

void AdManager::ShowMoreGames() {
    const MakerLinks* links = engine().Service<MakerLinks>();
    // Stands in when no MakerLinks service is installed; a local object is enough because the link
    // is used before this method returns.
    const MakerLinks defaults;
    OpenLink(engine(), (links ? *links : defaults).developerPage);
}

void AdManager::ShowToast(const std::string& msg) {
    Log::Info("ShowToast msg=" + msg);
}

void AdManager::LoadFirstScene() {
    engine().scenes().LoadScene(1);
}

void AdManager::OnSceneLoaded(const std::string&, int buildIndex) {
    // Without the boot's hand-off the first scene can arrive before the scheduler's start.
    if (PrimeOnStart && AdIndexAtRAdsList < 0) PrimeRotations();
    // The launch step belongs to the scene of build index 1 alone; other scenes only get the
    // priming check above.
    if (buildIndex != 1) return;
    if (GameObject* page = LoadingPage.Get()) page->SetActive(false);
    RunActions(Actiontype::Launch_Ad, 1, 0);
}

}  // namespace sw::game
