#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace sw {
class AdNetwork;
struct AdEventArgs;
}  // namespace sw

namespace sw::game {

/// The only code that talks to the ad network: loads and shows interstitials, shows
/// rewarded videos, runs the bottom banner and turns the network's events into calls on
/// the ad scheduler. Lives on the persistent boot object, reached through `Instance`.
/// Without a network installed every operation does nothing.
class AdController : public Component {
  public:
    static AdController* Instance;

    /// Identifies this app to the ad network.
    std::string IronSourceID = "stuntway-house-ads";
    /// A banner has loaded and not failed since.
    bool IsIronSourceBannerAdLoaded = false;
    /// The network reported the reward of the video shown last.
    bool IsVideoRewarded = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;
    /// The application went to the background (true) or came back (false).
    void OnApplicationPause(bool isPaused);

    void RequestIronSourceInterstitial();
    void ShowIronSourceInterstitial();
    void ShowIronSourceRewardedVideo();
    void RequestIronSourceBannerAd();
    void ShowIronSourceBannerAd();
    void HideIronSourceBannerAd();
    void DestroyIronSourceBannerAd();
    void IronSourceValidateCheck();

    // The network's events.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const std::string& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const std::string& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const std::string& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const std::string& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();

  private:
    AdNetwork* Network() const;
    void Unsubscribe(std::vector<int>& ids);

    std::vector<int> interstitialSubscriptions_;
    std::vector<int> otherSubscriptions_;  // rewarded and banner, taken at the scene start
    AdNetwork* subscribedTo_ = nullptr;
};

}  // namespace sw::game
