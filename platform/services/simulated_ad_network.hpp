#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"
#include "platform/core/frame_hook_handle.hpp"
#include "platform/services/ad_network.hpp"

namespace sw {

class Engine;

/// The knobs of the simulated network. Seconds are real (unscaled) seconds: an ad plays on
/// while the game's time scale is 0.
struct AdNetworkSettings {
    double fillRate = 1.0;                ///< share of load requests that find an ad, 0..1
    double loadSeconds = 1.0;             ///< from a load request to its answer
    double retrySeconds = 10.0;           ///< a rewarded video that found no fill tries again
    double interstitialSeconds = 5.0;     ///< countdown of an interstitial card
    double interstitialCloseDelay = 3.0;  ///< before the card's close button appears
    double videoSeconds = 15.0;           ///< length of a rewarded video
    bool rewardVideos = true;             ///< a video watched to its end earns the reward
    bool closeByItself = true;            ///< an ad whose time is over closes (headless play)
    bool online = true;                   ///< the device's connection; offline nothing loads
    std::vector<std::string> houseAds{"STUNTWAY: NIGHT RUN", "STUNTWAY: MONSTER TRUCKS",
                                      "STUNTWAY: SKY RAMPS"};
};

/// Reads the "ads" object of the settings file over `base`; throws std::runtime_error
/// naming the field and the value that do not fit.
AdNetworkSettings ReadAdNetworkSettings(const Json& config, AdNetworkSettings base = {});

/// The local ad network the game uses by default: it serves the game's own house ads with
/// the fill rate, load latency and lengths of its settings, on the engine's real clock.
/// Fill is spread evenly rather than drawn (a rate of 0.5 fills every other request), so
/// runs repeat exactly.
class SimulatedAdNetwork : public AdNetwork {
  public:
    SimulatedAdNetwork(Engine& engine, AdNetworkSettings settings);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void Init(const std::string& appKey) override;
    void ValidateIntegration() override;
    void ShouldTrackNetworkState(bool track) override;
    void OnApplicationPause(bool paused) override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    const AdScreen* screen() const override { return screen_ ? &*screen_ : nullptr; }
    AdBanner banner() const override;
    bool PressClose() override;
    void PressAd() override;
    void PressBanner() override;

    // Script and test controls.
    AdNetworkSettings& settings() { return settings_; }
    /// Connection up or down; going up starts the rewarded video's load again.
    void SetOnline(bool online);
    /// Closes the full-screen ad now, whatever its countdown; false when none shows.
    bool CloseAd();
    /// Runs the video on show to its end now (reward included when rewards are on).
    bool FinishVideo();
    /// Reports the reward of the video on show now, before its end.
    bool GrantReward();
    bool initialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }

    /// What the network has been asked, for tests and the ad simulator.
    struct Counts {
        int interstitialLoads = 0, interstitialShows = 0, interstitialsShown = 0;
        int videoShows = 0, videosShown = 0, videosRewarded = 0;
        int bannerLoads = 0, bannerDisplays = 0, bannerHides = 0, bannerDestroys = 0;
    };
    const Counts& counts() const { return counts_; }

  protected:
    enum class Format { Interstitial, RewardedVideo, Banner };
    struct LoadOutcome {
        bool filled = true;
        double seconds = 0;
    };
    /// The answer the next load of `format` will get.
    virtual LoadOutcome NextLoad(Format format);
    /// Queues `event` for delivery on the main thread at the next drain of its queue.
    void Post(AdEvent event, AdEventArgs args = {});
    void Trace(const std::string& what);
    Engine& engine() { return engine_; }

  private:
    enum class Stage { None, Loading, Ready };
    struct Slot {
        Stage stage = Stage::None;
        double wait = 0;  // seconds until the load answers
        bool filled = false;
    };

    void Tick(double seconds);
    void StartLoad(Format format, Slot& slot);
    void FinishLoad(Format format, Slot& slot);
    void Close();
    void EndVideo();
    std::string NextHouseAd();

    Engine& engine_;
    AdNetworkSettings settings_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    FrameHookHandle hook_;
    bool initialized_ = false;
    bool paused_ = false;
    bool tracking_ = false;
    std::string appKey_;
    Slot interstitial_, video_, banner_;
    bool bannerVisible_ = false;
    double retryWait_ = -1;  // seconds until the rewarded video loads again; < 0 none
    std::optional<AdScreen> screen_;
    double fillCredit_[3] = {0, 0, 0};
    int houseAd_ = 0;
    std::string bannerTitle_;
    Counts counts_;
};

}  // namespace sw
