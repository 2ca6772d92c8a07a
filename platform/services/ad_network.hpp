#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sw {

/// What the ad network tells the game, one kind per SDK callback.
enum class AdEvent {
    InterstitialReady,
    InterstitialLoadFailed,  ///< text: the error
    InterstitialShowSucceeded,
    InterstitialShowFailed,  ///< text: the error
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    RewardedVideoOpened,
    RewardedVideoClicked,  ///< text: the placement
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,  ///< flag: available now
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,    ///< text: the placement
    RewardedVideoShowFailed,  ///< text: the error
    BannerLoaded,
    BannerLoadFailed,  ///< text: the error
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
};

/// The trace name of an event: "interstitial-ready", "rewarded-closed", ...
const char* AdEventName(AdEvent event);

/// An event's payload: an error or placement text, or the availability flag.
struct AdEventArgs {
    std::string text;
    bool flag = false;
};

/// A full-screen ad on show, as the front end draws it.
struct AdScreen {
    enum class Kind { Interstitial, RewardedVideo };
    Kind kind = Kind::Interstitial;
    std::string title;          ///< the house ad served
    double elapsed = 0;         ///< seconds on screen
    double length = 0;          ///< seconds: countdown of a card, length of a video
    double closeDelay = 0;      ///< seconds before the close button appears
    bool rewardEarned = false;  ///< a video has run to its end
    bool closable() const { return elapsed + 1e-9 >= closeDelay; }
    double remaining() const { return length > elapsed ? length - elapsed : 0; }
};

/// The bottom banner as the front end draws it.
struct AdBanner {
    bool loaded = false;
    bool visible = false;
    std::string title;
};

/// The ad-network SDK as the game sees it: interstitials, rewarded videos and one bottom
/// banner. Events are delivered on the main thread through the main-thread queue, never
/// inside the call that caused them. Every call and event writes an "ad ..." trace line.
class AdNetwork {
  public:
    using Handler = std::function<void(const AdEventArgs&)>;

    virtual ~AdNetwork() = default;

    /// Starts the SDK for the app identified by `appKey`.
    virtual void Init(const std::string& appKey) = 0;
    /// The integration self-check; writes diagnostics to the log only.
    virtual void ValidateIntegration() = 0;
    /// Follows the device's connectivity (ads load only while it is up).
    virtual void ShouldTrackNetworkState(bool track) = 0;
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    /// Loads a banner of the standard size at the bottom of the screen.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    /// Subscribes `handler` to `event`; returns an id for Unsubscribe.
    int Subscribe(AdEvent event, Handler handler);
    void Unsubscribe(int id);
    /// How many handlers listen to `event`.
    int SubscriberCount(AdEvent event) const;
    /// Events in the order of their first subscription (the adapter's order of hooking up).
    std::vector<AdEvent> SubscriptionOrder() const;

    // What the player sees and does; the desktop front end draws and presses these.
    /// The full-screen ad on show, or null.
    virtual const AdScreen* screen() const { return nullptr; }
    virtual AdBanner banner() const { return {}; }
    /// The player pressed the close button of the full-screen ad; false when it has none yet.
    virtual bool PressClose() { return false; }
    /// The player pressed the full-screen ad itself.
    virtual void PressAd() {}
    /// The player pressed the banner.
    virtual void PressBanner() {}

  protected:
    /// Runs the handlers of `event` now (call it on the main thread).
    void Deliver(AdEvent event, const AdEventArgs& args);

  private:
    struct Subscription {
        int id;
        AdEvent event;
        Handler handler;
    };
    std::vector<Subscription> subscriptions_;
    std::vector<AdEvent> order_;
    int nextId_ = 1;
};

}  // namespace sw
