/*
 * Stands between the installed AdNetwork and the game: requests go out through null-checked calls,
 * and the network's events come back through subscriptions to the handler methods here.
 * Interstitial subscriptions follow the component's enabled state, while rewarded-video and banner
 * ones are made in OnStart and last until OnDestroy. Two flags carry state from events to later
 * calls: whether a banner is loaded and whether the current video earned its reward. Closing an ad
 * hands control on to AdManager, and most other events are only logged.
 */
#include "game/services/ad_controller.hpp"

#include <exception>

#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/ad_network.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

AdController* AdController::Instance = nullptr;

// Makes the ID available as a named field and the integration check callable as a message by name.
SW_REGISTER_COMPONENT(AdController) {
    t.Field("IronSourceID", &AdController::IronSourceID);
    RegisterMessage("IronSourceValidateCheck", &AdController::IronSourceValidateCheck);
}

// Looked up on every call rather than kept, so a network installed or replaced later is seen at
// the next request. Callers must handle null.
AdNetwork* AdController::Network() const {
    return engine().Service<AdNetwork>();
}

void AdController::OnCreate() {
    Instance = this;
}

// Subscribes the interstitial events and keeps their ids for OnDisable. With no network it leaves
// quietly; OnStart logs the warning.
void AdController::OnEnable() {
    AdNetwork* network = Network();
    if (!network) return;
    // Remembered so that Unsubscribe can tell whether the ids still belong to the current network.
    subscribedTo_ = network;
    // Handlers hold this Ref instead of a bare this and check it at each event, so an event
    // arriving after the component is gone is dropped.
    Ref<AdController> self(this);
    // The helper captures locals by reference because it is used only inside this method. The
    // handler it subscribes outlives the method, so that one copies self and call.
    auto on = [&](AdEvent event, auto call) {
        interstitialSubscriptions_.push_back(
            network->Subscribe(event, [self, call](const AdEventArgs& a) {
                if (AdController* c = self.Get()) call(*c, a);
            }));
    };
    on(AdEvent::InterstitialReady,
       [](AdController& c, const AdEventArgs&) { c.InterstitialAdReadyEvent(); });
    on(AdEvent::InterstitialLoadFailed,
       [](AdController& c, const AdEventArgs& a) { c.InterstitialAdLoadFailedEvent(a.text); });
    on(AdEvent::InterstitialShowSucceeded,
       [](AdController& c, const AdEventArgs&) { c.InterstitialAdShowSucceededEvent(); });
    on(AdEvent::InterstitialShowFailed,
       [](AdController& c, const AdEventArgs& a) { c.InterstitialAdShowFailedEvent(a.text); });
    on(AdEvent::InterstitialClicked,
       [](AdController& c, const AdEventArgs&) { c.InterstitialAdClickedEvent(); });
    on(AdEvent::InterstitialOpened,
       [](AdController& c, const AdEventArgs&) { c.InterstitialAdOpenedEvent(); });
    on(AdEvent::InterstitialClosed,
       [](AdController& c, const AdEventArgs&) { c.InterstitialAdClosedEvent(); });
}

// Drops only the interstitial handlers; a disabled controller keeps its rewarded-video and banner
// subscriptions.
void AdController::OnDisable() {
    Unsubscribe(interstitialSubscriptions_);
}

void AdController::Unsubscribe(std::vector<int>& ids) {
    // The network the handlers went to, even if another has been installed since.
    if (subscribedTo_ && subscribedTo_ == Network()) {
        // An id means something only to the network that issued it, so ids from a replaced network
        // are forgotten, not passed to the new one.
        for (int id : ids) subscribedTo_->Unsubscribe(id);
    }
    // Emptied in either case, so the second call from OnDestroy after OnDisable finds nothing to
    // do, and a later OnEnable starts a fresh list.
    ids.clear();
}

// Subscribes the remaining events and then starts the network. Without one it stops after the
// warning, and the request methods do nothing.
void AdController::OnStart() {
    IsIronSourceBannerAdLoaded = false;
    AdNetwork* network = Network();
    if (!network) {
        Log::Warning("ad network: none installed; ads are off");
        return;
    }
    subscribedTo_ = network;
    Ref<AdController> self(this);
    auto on = [&](AdEvent event, auto call) {
        otherSubscriptions_.push_back(network->Subscribe(event, [self, call](const AdEventArgs& a) {
            if (AdController* c = self.Get()) call(*c, a);
        }));
    };
    on(AdEvent::RewardedVideoOpened,
       [](AdController& c, const AdEventArgs&) { c.RewardedVideoAdOpenedEvent(); });
    // The event's text is the placement for clicked and rewarded videos, and the error message for
    // failed loads and shows.
    on(AdEvent::RewardedVideoClicked,
       [](AdController& c, const AdEventArgs& a) { c.RewardedVideoAdClickedEvent(a.text); });
    on(AdEvent::RewardedVideoClosed,
       [](AdController& c, const AdEventArgs&) { c.RewardedVideoAdClosedEvent(); });
    on(AdEvent::RewardedVideoAvailabilityChanged, [](AdController& c, const AdEventArgs& a) {
        c.RewardedVideoAvailabilityChangedEvent(a.flag);
    });
    on(AdEvent::RewardedVideoStarted,
       [](AdController& c, const AdEventArgs&) { c.RewardedVideoAdStartedEvent(); });
    on(AdEvent::RewardedVideoEnded,
       [](AdController& c, const AdEventArgs&) { c.RewardedVideoAdEndedEvent(); });
    on(AdEvent::RewardedVideoRewarded,
       [](AdController& c, const AdEventArgs& a) { c.RewardedVideoAdRewardedEvent(a.text); });
    on(AdEvent::RewardedVideoShowFailed,
       [](AdController& c, const AdEventArgs& a) { c.RewardedVideoAdShowFailedEvent(a.text); });
    network->ShouldTrackNetworkState(true);
    on(AdEvent::BannerLoaded, [](AdController& c, const AdEventArgs&) { c.BannerAdLoadedEvent(); });
    on(AdEvent::BannerLoadFailed,
       [](AdController& c, const AdEventArgs& a) { c.BannerAdLoadFailedEvent(a.text); });
    on(AdEvent::BannerClicked,
       [](AdController& c, const AdEventArgs&) { c.BannerAdClickedEvent(); });
    on(AdEvent::BannerScreenPresented,
       [](AdController& c, const AdEventArgs&) { c.BannerAdScreenPresentedEvent(); });
    on(AdEvent::BannerScreenDismissed,
       [](AdController& c, const AdEventArgs&) { c.BannerAdScreenDismissedEvent(); });
    on(AdEvent::BannerLeftApplication,
       [](AdController& c, const AdEventArgs&) { c.BannerAdLeftApplicationEvent(); });
    network->ValidateIntegration();
    // Comes after the subscriptions so that events raised during start-up already find their
    // handlers.
    network->Init(IronSourceID);
}

void AdController::OnDestroy() {
    // Acts only if a banner was loaded.
    DestroyIronSourceBannerAd();
    Unsubscribe(interstitialSubscriptions_);
    Unsubscribe(otherSubscriptions_);
    // A newer controller may have taken Instance in its OnCreate; destroying the older one must
    // not clear that.
    if (Instance == this) Instance = nullptr;
}

void AdController::OnApplicationPause(bool isPaused) {
    if (AdNetwork* network = Network()) network->OnApplicationPause(isPaused);
}

void AdController::RequestIronSourceInterstitial() {
    AdNetwork* network = Network();
    // An interstitial that is already loaded is kept for the next show instead of being requested
    // again.
    if (!network || network->IsInterstitialReady()) return;
    network->LoadInterstitial();
}

void AdController::ShowIronSourceInterstitial() {
    AdNetwork* network = Network();
    if (!network) return;
    // A turn without a loaded ad is skipped: no load starts here and analytics gets no event.
    if (!network->IsInterstitialReady()) {
        Log::Info("interstitial turn: none loaded, nothing shown");
        return;
    }
    network->ShowInterstitial();
    // Sent as soon as the show is requested, without waiting for the network's show-succeeded
    // event.
    if (FirebaseController* analytics = FirebaseController::Instance)
        analytics->LogFirebaseEvent("Interstitial_Show", "", "");
}

void AdController::ShowIronSourceRewardedVideo() {
    AdNetwork* network = Network();
    if (!network) return;
    if (!network->IsRewardedVideoAvailable()) {
        Log::Info("rewarded video: none available, nothing shown");
        return;
    }
    // Reset before showing, so an earlier reward cannot count again: if video one was rewarded and
    // video two is closed early, the second close reports false.
    IsVideoRewarded = false;
    network->ShowRewardedVideo();
}

void AdController::RequestIronSourceBannerAd() {
    if (IsIronSourceBannerAdLoaded) return;
    if (AdNetwork* network = Network()) network->LoadBanner();
}

// The first call may only start a load. BannerAdLoadedEvent sets the flag but displays nothing
// itself, so DisplayBanner is reached only by calling this again after the load.
void AdController::ShowIronSourceBannerAd() {
    if (!IsIronSourceBannerAdLoaded) {
        RequestIronSourceBannerAd();
        return;
    }
    if (AdNetwork* network = Network()) network->DisplayBanner();
}

// Does nothing before a banner has loaded, and does not cancel a load in progress.
void AdController::HideIronSourceBannerAd() {
    if (!IsIronSourceBannerAdLoaded) return;
    if (AdNetwork* network = Network()) network->HideBanner();
}

void AdController::DestroyIronSourceBannerAd() {
    if (!IsIronSourceBannerAdLoaded) return;
    if (AdNetwork* network = Network()) network->DestroyBanner();
}

void AdController::IronSourceValidateCheck() {
    if (AdNetwork* network = Network()) network->ValidateIntegration();
}

void AdController::InterstitialAdReadyEvent() {
    Log::Info("ad network: InterstitialAdReadyEvent");
}
void AdController::InterstitialAdLoadFailedEvent(const std::string& error) {
    Log::Info("ad network: InterstitialAdLoadFailedEvent, error: " + error);
}
void AdController::InterstitialAdShowSucceededEvent() {
    Log::Info("ad network: InterstitialAdShowSucceededEvent");
}
void AdController::InterstitialAdShowFailedEvent(const std::string& error) {
    Log::Info("ad network: InterstitialAdShowFailedEvent, error: " + error);
}
void AdController::InterstitialAdClickedEvent() {
    Log::Info("ad network: InterstitialAdClickedEvent");
}
void AdController::InterstitialAdOpenedEvent() {
    Log::Info("ad network: InterstitialAdOpenedEvent");
}

// Control returns to the scheduler here, once the player has left the ad; without an AdManager the
// event is only logged.
void AdController::InterstitialAdClosedEvent() {
    Log::Info("ad network: InterstitialAdClosedEvent");
    // The only point where the next turn's interstitial is preloaded.
    if (AdManager* scheduler = AdManager::Instance) scheduler->RequestAd();
}

void AdController::RewardedVideoAdOpenedEvent() {
    Log::Info("ad network: RewardedVideoAdOpenedEvent");
}
void AdController::RewardedVideoAdClickedEvent(const std::string& placement) {
    Log::Info("ad network: RewardedVideoAdClickedEvent, placement: " + placement);
}

// Reports the video's outcome to the scheduler: true if a rewarded event arrived since
// ShowIronSourceRewardedVideo reset the flag, otherwise false.
void AdController::RewardedVideoAdClosedEvent() {
    Log::Info("ad network: RewardedVideoAdClosedEvent");
    // The caller's reward code runs inside; a fault there must not take the adapter down.
    try {
        if (AdManager* scheduler = AdManager::Instance)
            scheduler->VideoWatchedSuccessfully(IsVideoRewarded);
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception are caught and logged; others pass through.
        Log::Error(std::string("------- Admob Exception e=") + e.what());
    }
}

void AdController::RewardedVideoAvailabilityChangedEvent(bool available) {
    Log::Info(std::string("ad network: RewardedVideoAvailabilityChangedEvent, value = ") +
              (available ? "True" : "False"));
}
void AdController::RewardedVideoAdStartedEvent() {
    Log::Info("ad network: RewardedVideoAdStartedEvent");
}
void AdController::RewardedVideoAdEndedEvent() {
    Log::Info("ad network: RewardedVideoAdEndedEvent");
}

// Only records the reward. The scheduler hears of it when the video closes, so the game's reward
// code does not run from this event.
void AdController::RewardedVideoAdRewardedEvent(const std::string& placement) {
    Log::Info("ad network: RewardedVideoAdRewardedEvent, placement: " + placement);
    IsVideoRewarded = true;
}

void AdController::RewardedVideoAdShowFailedEvent(const std::string& error) {
    Log::Info("ad network: RewardedVideoAdShowFailedEvent, error: " + error);
}

// Opens the way for show, hide and destroy, and stops RequestIronSourceBannerAd from loading
// another.
void AdController::BannerAdLoadedEvent() {
    Log::Info("ad network: BannerAdLoadedEvent");
    IsIronSourceBannerAdLoaded = true;
}

// With the flag cleared, the next ShowIronSourceBannerAd requests a new load instead of
// displaying.
void AdController::BannerAdLoadFailedEvent(const std::string& error) {
    Log::Info("ad network: BannerAdLoadFailedEvent, error: " + error);
    IsIronSourceBannerAdLoaded = false;
}

void AdController::BannerAdClickedEvent() {
    Log::Info("ad network: BannerAdClickedEvent");
}
void AdController::BannerAdScreenPresentedEvent() {
    Log::Info("ad network: BannerAdScreenPresentedEvent");
}
void AdController::BannerAdScreenDismissedEvent() {
    Log::Info("ad network: BannerAdScreenDismissedEvent");
}
void AdController::BannerAdLeftApplicationEvent() {
    Log::Info("ad network: BannerAdLeftApplicationEvent");
}

}  // namespace sw::game
