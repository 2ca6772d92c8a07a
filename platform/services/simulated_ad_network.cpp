/*
 * Simulates an ad network on the engine's frame clock. A load request fills the slot of its
 * format, Tick counts the wait down, and FinishLoad turns the slot into Ready or empties it again.
 * Showing an interstitial or a video uses up its Ready slot and takes the single screen_, which
 * Tick runs until the ad is closed. Events go through Post, so listeners hear of a change from the
 * main-thread queue after the state has moved on. Videos reload by themselves after Init, a close
 * or a failed load; interstitials and banners load only on request.
 */
#include "platform/services/simulated_ad_network.hpp"

#include <cstdio>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw {
namespace {

const char* const kPlacement = "DefaultRewardedVideo";

// A missing field keeps `value`. One that is present but null, a text or negative throws, with the
// JSON found there in the message; 0 is accepted.
double ReadSeconds(const Json& ads, const char* field, double value) {
    if (!ads.contains(field)) return value;
    const Json& v = ads[field];
    if (!v.is_number() || v.get<double>() < 0) {
        throw std::runtime_error(std::string("ads.") + field +
                                 ": expected seconds (a number >= 0), found " + v.dump());
    }
    return v.get<double>();
}

bool ReadBool(const Json& ads, const char* field, bool value) {
    if (!ads.contains(field)) return value;
    const Json& v = ads[field];
    if (!v.is_boolean()) {
        throw std::runtime_error(std::string("ads.") + field + ": expected true or false, found " +
                                 v.dump());
    }
    return v.get<bool>();
}

}  // namespace

// `s` comes in by value with the defaults, and each field found in the JSON replaces its own, so a
// throw halfway leaves the caller's settings untouched.
AdNetworkSettings ReadAdNetworkSettings(const Json& config, AdNetworkSettings s) {
    if (!config.is_object() || !config.contains("ads")) return s;
    const Json& ads = config["ads"];
    if (!ads.is_object()) throw std::runtime_error("ads: expected an object, found " + ads.dump());
    if (ads.contains("fillRate")) {
        const Json& v = ads["fillRate"];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) {
            throw std::runtime_error("ads.fillRate: expected a number from 0 to 1, found " +
                                     v.dump());
        }
        s.fillRate = v.get<double>();
    }
    s.loadSeconds = ReadSeconds(ads, "loadSeconds", s.loadSeconds);
    s.retrySeconds = ReadSeconds(ads, "retrySeconds", s.retrySeconds);
    s.interstitialSeconds = ReadSeconds(ads, "interstitialSeconds", s.interstitialSeconds);
    s.interstitialCloseDelay = ReadSeconds(ads, "interstitialCloseDelay", s.interstitialCloseDelay);
    s.videoSeconds = ReadSeconds(ads, "videoSeconds", s.videoSeconds);
    s.rewardVideos = ReadBool(ads, "rewardVideos", s.rewardVideos);
    s.closeByItself = ReadBool(ads, "closeByItself", s.closeByItself);
    s.online = ReadBool(ads, "online", s.online);
    if (ads.contains("houseAds")) {
        const Json& v = ads["houseAds"];
        // NextHouseAd indexes this list and uses its size as a modulus, so an empty list is
        // refused along with entries that are not texts.
        bool ok = v.is_array() && !v.empty();
        if (ok) {
            for (const Json& name : v) ok = ok && name.is_string();
        }
        if (!ok) {
            throw std::runtime_error("ads.houseAds: expected a non-empty list of texts, found " +
                                     v.dump());
        }
        s.houseAds = v.get<std::vector<std::string>>();
    }
    return s;
}

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, AdNetworkSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    // Settings built in code skip the reader's check, and an empty list would make NextHouseAd
    // divide by zero.
    if (settings_.houseAds.empty()) settings_.houseAds.push_back("STUNTWAY");
    // Spread fill evenly and let the first request of each kind find an ad.
    for (double& credit : fillCredit_) credit = 1.0 - settings_.fillRate;
    // Ads run on real time: a video plays on while the game's time scale is 0.
    hook_ = engine_.AddFrameHook(FramePhase::Input,
                                 [this](double) { Tick(engine_.clock().unscaledDeltaTime()); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Trace(const std::string& what) {
    engine_.trace().Emit("ad " + what);
}

void SimulatedAdNetwork::Post(AdEvent event, AdEventArgs args) {
    // The queued lambda can outlive this object. The weak pointer expires with alive_, so an event
    // still waiting then is dropped before `this` is touched.
    std::weak_ptr<int> alive = alive_;
    engine_.mainThread().Post([this, alive, event, args = std::move(args)] {
        if (alive.expired()) return;
        // The line is traced on delivery, not on posting, so calls made before the queue drains
        // appear ahead of the event.
        std::string line = std::string("event ") + AdEventName(event);
        if (event == AdEvent::RewardedVideoAvailabilityChanged)
            line += args.flag ? " true" : " false";
        if (!args.text.empty()) line += " " + args.text;
        Trace(line);
        Deliver(event, args);
    });
}

// One rotation serves interstitials, videos and banners together: with three titles the index runs
// 0, 1, 2, 0, whichever format asks.
std::string SimulatedAdNetwork::NextHouseAd() {
    const std::string& title = settings_.houseAds[static_cast<std::size_t>(houseAd_)];
    houseAd_ = (houseAd_ + 1) % static_cast<int>(settings_.houseAds.size());
    return title;
}

// Each request adds the fill rate to its format's credit, and a full credit of 1 buys an ad. At a
// rate of 0.25 the credit starts at 0.75, so the first request reaches 1.0 and fills, the next
// three reach 0.25, 0.5 and 0.75 and do not, and the fifth fills again.
SimulatedAdNetwork::LoadOutcome SimulatedAdNetwork::NextLoad(Format format) {
    double& credit = fillCredit_[static_cast<int>(format)];
    credit += settings_.fillRate;
    LoadOutcome outcome{.filled = false, .seconds = settings_.loadSeconds};
    // At a rate of 0 the credit starts at 1.0, so without the first test the opening request would
    // fill. The 1e-9 absorbs rounding in the repeated sums.
    if (settings_.fillRate > 0 && credit >= 1.0 - 1e-9) {
        credit -= 1.0;
        outcome.filled = true;
    }
    return outcome;
}

void SimulatedAdNetwork::Init(const std::string& appKey) {
    Trace("init");
    appKey_ = appKey;
    // A repeated Init replaces the stored key but starts no second load.
    if (initialized_) return;
    // Must be set before StartLoad: with a load time of 0 the load finishes inside that call, and
    // FinishLoad would report it as not initialised.
    initialized_ = true;
    // Like the real SDKs, the network keeps a rewarded video loaded by itself.
    StartLoad(Format::RewardedVideo, video_);
}

void SimulatedAdNetwork::ValidateIntegration() {
    Trace("validate");
    char fill[32];
    std::snprintf(fill, sizeof fill, "%.0f %%", settings_.fillRate * 100.0);
    Log::Info(std::string("ad network check: simulated house-ad network, ") +
              (initialized_ ? "started" : "not started yet") + ", fill " + fill + ", " +
              (settings_.online ? "online" : "offline"));
}

void SimulatedAdNetwork::ShouldTrackNetworkState(bool track) {
    Trace(std::string("track-network ") + (track ? "on" : "off"));
    tracking_ = track;
}

void SimulatedAdNetwork::OnApplicationPause(bool paused) {
    Trace(std::string("pause ") + (paused ? "on" : "off"));
    // While this is set Tick returns at once, so loads, the video retry and the ad on screen all
    // stand still.
    paused_ = paused;
}

bool SimulatedAdNetwork::IsInterstitialReady() {
    const bool ready = interstitial_.stage == Stage::Ready;
    Trace(std::string("is-interstitial-ready ") + (ready ? "true" : "false"));
    return ready;
}

void SimulatedAdNetwork::LoadInterstitial() {
    Trace("load-interstitial");
    // Counted before the check below, so this is the number of requests, not of loads started.
    ++counts_.interstitialLoads;
    if (interstitial_.stage != Stage::None) return;  // one on its way or waiting already
    StartLoad(Format::Interstitial, interstitial_);
}

void SimulatedAdNetwork::ShowInterstitial() {
    Trace("show-interstitial");
    ++counts_.interstitialShows;
    // Interstitials and videos share one screen. A show refused here leaves the loaded
    // interstitial in its slot for a later try.
    if (screen_) {
        Post(AdEvent::InterstitialShowFailed, {.text = "another ad is on screen"});
        return;
    }
    if (interstitial_.stage != Stage::Ready) {
        Post(AdEvent::InterstitialShowFailed, {.text = "no interstitial loaded"});
        return;
    }
    // The slot is free as soon as the ad goes on screen, so the next interstitial can be requested
    // while this one still shows.
    interstitial_.stage = Stage::None;
    screen_ = AdScreen{.kind = AdScreen::Kind::Interstitial,
                       .title = NextHouseAd(),
                       .length = settings_.interstitialSeconds,
                       .closeDelay = settings_.interstitialCloseDelay};
    ++counts_.interstitialsShown;
    Post(AdEvent::InterstitialOpened);
    Post(AdEvent::InterstitialShowSucceeded);
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() {
    const bool ready = video_.stage == Stage::Ready;
    Trace(std::string("is-rewarded-available ") + (ready ? "true" : "false"));
    return ready;
}

void SimulatedAdNetwork::ShowRewardedVideo() {
    Trace("show-rewarded");
    ++counts_.videoShows;
    if (screen_) {
        Post(AdEvent::RewardedVideoShowFailed, {.text = "another ad is on screen"});
        return;
    }
    if (video_.stage != Stage::Ready) {
        Post(AdEvent::RewardedVideoShowFailed, {.text = "no video available"});
        return;
    }
    // The load that filled the slot left retryWait_ at -1, so Tick does not refill it during the
    // show; Close starts the next load.
    video_.stage = Stage::None;
    // Closing early is allowed at any time; it only forfeits the reward.
    screen_ = AdScreen{.kind = AdScreen::Kind::RewardedVideo,
                       .title = NextHouseAd(),
                       .length = settings_.videoSeconds,
                       .closeDelay = 0};
    ++counts_.videosShown;
    Post(AdEvent::RewardedVideoAvailabilityChanged, {.text = "", .flag = false});
    Post(AdEvent::RewardedVideoOpened);
    Post(AdEvent::RewardedVideoStarted);
}

void SimulatedAdNetwork::LoadBanner() {
    Trace("load-banner bottom");
    ++counts_.bannerLoads;
    // Unlike LoadInterstitial, this replaces whatever the slot holds. A banner on show drops to
    // Loading and disappears until the answer; bannerVisible_ stays set, so a fill brings it back
    // without another DisplayBanner.
    StartLoad(Format::Banner, banner_);
}

void SimulatedAdNetwork::DisplayBanner() {
    Trace("display-banner");
    ++counts_.bannerDisplays;
    // A display request before the banner is Ready is not remembered; the caller has to ask again
    // once it has loaded.
    if (banner_.stage == Stage::Ready) bannerVisible_ = true;
}

void SimulatedAdNetwork::HideBanner() {
    Trace("hide-banner");
    ++counts_.bannerHides;
    bannerVisible_ = false;
}

void SimulatedAdNetwork::DestroyBanner() {
    Trace("destroy-banner");
    ++counts_.bannerDestroys;
    // Also cancels a load under way: Tick skips an empty slot, so no loaded or failed event
    // follows.
    banner_ = Slot{};
    bannerVisible_ = false;
}

AdBanner SimulatedAdNetwork::banner() const {
    return {.loaded = banner_.stage == Stage::Ready,
            .visible = bannerVisible_ && banner_.stage == Stage::Ready,
            .title = bannerTitle_};
}

// Whether the load fills is settled here, when it is requested, and uses up fill credit even if
// the load later fails for want of a network.
void SimulatedAdNetwork::StartLoad(Format format, Slot& slot) {
    const LoadOutcome outcome = NextLoad(format);
    slot.stage = Stage::Loading;
    slot.wait = outcome.seconds;
    slot.filled = outcome.filled;
    // Drops a pending retry. Left in place, it could run on once this video has been shown and its
    // slot is empty, and start a load during the show.
    if (format == Format::RewardedVideo) retryWait_ = -1;
    // A wait of 0 answers inside this call. The slot must be complete by now and the retry
    // cleared, since FinishLoad reads the one and may set the other.
    if (slot.wait <= 0) FinishLoad(format, slot);
}

// Initialisation and connection are checked when the answer is due, so going offline during the
// wait fails a load that had a fill. The first reason that applies is the one reported.
void SimulatedAdNetwork::FinishLoad(Format format, Slot& slot) {
    std::string error;
    if (!initialized_)
        error = "not initialised";
    else if (!settings_.online)
        error = "no network";
    else if (!slot.filled)
        error = "no fill";
    slot.stage = error.empty() ? Stage::Ready : Stage::None;
    switch (format) {
        case Format::Interstitial:
            if (error.empty())
                Post(AdEvent::InterstitialReady);
            else
                Post(AdEvent::InterstitialLoadFailed, {.text = error});
            break;
        case Format::Banner:
            if (error.empty()) {
                bannerTitle_ = NextHouseAd();
                Post(AdEvent::BannerLoaded);
            } else {
                // A later successful load therefore stays hidden until DisplayBanner is called
                // again.
                bannerVisible_ = false;
                Post(AdEvent::BannerLoadFailed, {.text = error});
            }
            break;
        case Format::RewardedVideo:
            // A failed video load posts no event and only sets the retry wait. With a load time of
            // 1 s and a retry of 10 s, attempts start about 11 s apart.
            if (error.empty())
                Post(AdEvent::RewardedVideoAvailabilityChanged, {.text = "", .flag = true});
            else
                retryWait_ = settings_.retrySeconds;
            break;
    }
}

void SimulatedAdNetwork::Tick(double seconds) {
    if (paused_ || seconds <= 0) return;
    const std::pair<Format, Slot*> slots[] = {{Format::Interstitial, &interstitial_},
                                              {Format::RewardedVideo, &video_},
                                              {Format::Banner, &banner_}};
    for (auto [format, slot] : slots) {
        if (slot->stage != Stage::Loading) continue;
        slot->wait -= seconds;
        if (slot->wait <= 1e-9) FinishLoad(format, *slot);
    }
    // A video load that failed in the loop above already has this frame's seconds taken off its
    // new retry wait.
    if (retryWait_ >= 0 && video_.stage == Stage::None) {
        retryWait_ -= seconds;
        if (retryWait_ <= 1e-9) StartLoad(Format::RewardedVideo, video_);
    }
    if (!screen_) return;
    screen_->elapsed += seconds;
    const bool timeUp = screen_->elapsed + 1e-9 >= screen_->length;
    // rewardEarned doubles as the mark that the video has ended, so EndVideo runs once even when
    // the ad stays on screen past its length.
    if (screen_->kind == AdScreen::Kind::RewardedVideo && timeUp && !screen_->rewardEarned)
        EndVideo();
    // Has to come after EndVideo, which uses screen_; Close empties it. The ended and reward
    // events are thus posted before the closed one.
    if (timeUp && settings_.closeByItself) Close();
}

// Needs a video on screen; both callers check that first. rewardEarned is set even when rewards
// are switched off.
void SimulatedAdNetwork::EndVideo() {
    screen_->rewardEarned = true;
    // FinishVideo can call this early: a 15 s video at 4 s jumps to 15, so the next running Tick
    // finds its time up and may close it.
    screen_->elapsed = std::max(screen_->elapsed, screen_->length);
    Post(AdEvent::RewardedVideoEnded);
    if (settings_.rewardVideos) {
        ++counts_.videosRewarded;
        Post(AdEvent::RewardedVideoRewarded, {.text = kPlacement});
    }
}

void SimulatedAdNetwork::Close() {
    if (!screen_) return;
    // Copied because the reset below destroys the ad it is read from.
    const AdScreen::Kind kind = screen_->kind;
    screen_.reset();
    if (kind == AdScreen::Kind::Interstitial) {
        Post(AdEvent::InterstitialClosed);
        return;
    }
    Post(AdEvent::RewardedVideoClosed);
    // Runs after the closed event is posted, so even an instant load announces the new video
    // behind it.
    StartLoad(Format::RewardedVideo, video_);
}

bool SimulatedAdNetwork::PressClose() {
    if (!screen_ || !screen_->closable()) return false;
    Close();
    return true;
}

// A click is only reported; the ad stays on screen and its countdown goes on.
void SimulatedAdNetwork::PressAd() {
    if (!screen_) return;
    if (screen_->kind == AdScreen::Kind::Interstitial)
        Post(AdEvent::InterstitialClicked);
    else
        Post(AdEvent::RewardedVideoClicked, {.text = kPlacement});
}

void SimulatedAdNetwork::PressBanner() {
    if (!banner().visible) return;
    Post(AdEvent::BannerClicked);
    Post(AdEvent::BannerScreenPresented);
    Post(AdEvent::BannerScreenDismissed);
}

void SimulatedAdNetwork::SetOnline(bool online) {
    Trace(std::string("network ") + (online ? "on" : "off"));
    settings_.online = online;
    // An empty slot may be waiting for its retry; StartLoad cancels that wait and loads at once. A
    // video already Ready or loading is left alone.
    if (online && initialized_ && video_.stage == Stage::None)
        StartLoad(Format::RewardedVideo, video_);
}

bool SimulatedAdNetwork::CloseAd() {
    if (!screen_) return false;
    Close();
    return true;
}

// Returns true for a video that has already ended as well, without posting its end or reward
// twice. Closing is left to Tick or a close call.
bool SimulatedAdNetwork::FinishVideo() {
    if (!screen_ || screen_->kind != AdScreen::Kind::RewardedVideo) return false;
    if (!screen_->rewardEarned) EndVideo();
    return true;
}

// Reports the reward even when rewardVideos is off, unlike EndVideo.
bool SimulatedAdNetwork::GrantReward() {
    if (!screen_ || screen_->kind != AdScreen::Kind::RewardedVideo) return false;
    ++counts_.videosRewarded;
    Post(AdEvent::RewardedVideoRewarded, {.text = kPlacement});
    return true;
}

}  // namespace sw
