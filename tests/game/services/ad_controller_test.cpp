/*
 * Runs the ad adapter and the ad manager against a fake ad network, covering subscriptions,
 * rewarded videos, interstitial preloading and the banner. Each test starts with Build, which can
 * take a callback that edits the AdManager and a mode for the network. After that the test plays
 * the game's side through `ads` and `adapter`, and the network's side through `net`. Frames runs
 * between an event and the check on it, and outcomes are read from the network's counters, the
 * trace and the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/ad_fixture.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game {
namespace {

using AdControllerTest = test::AdFixture;
using Slots = std::vector<Ad_Type>;

TEST_F(AdControllerTest, HooksUpInTheSdkOrderAndInitialisesLast) {
    Build();
    const std::vector<AdEvent> expected{AdEvent::InterstitialReady,
                                        AdEvent::InterstitialLoadFailed,
                                        AdEvent::InterstitialShowSucceeded,
                                        AdEvent::InterstitialShowFailed,
                                        AdEvent::InterstitialClicked,
                                        AdEvent::InterstitialOpened,
                                        AdEvent::InterstitialClosed,
                                        AdEvent::RewardedVideoOpened,
                                        AdEvent::RewardedVideoClicked,
                                        AdEvent::RewardedVideoClosed,
                                        AdEvent::RewardedVideoAvailabilityChanged,
                                        AdEvent::RewardedVideoStarted,
                                        AdEvent::RewardedVideoEnded,
                                        AdEvent::RewardedVideoRewarded,
                                        AdEvent::RewardedVideoShowFailed,
                                        AdEvent::BannerLoaded,
                                        AdEvent::BannerLoadFailed,
                                        AdEvent::BannerClicked,
                                        AdEvent::BannerScreenPresented,
                                        AdEvent::BannerScreenDismissed,
                                        AdEvent::BannerLeftApplication};
    EXPECT_EQ(net->SubscriptionOrder(), expected);
    // Offset of the first trace line equal to `l`; a smaller offset means the step happened
    // earlier.
    const auto at = [&](const std::string& l) {
        return std::find(trace.begin(), trace.end(), l) - trace.begin();
    };
    EXPECT_LT(at("ad track-network on"), at("ad validate"));
    EXPECT_LT(at("ad validate"), at("ad init"));
    EXPECT_EQ(net->appKey(), adapter->IronSourceID);

    // Disabled and enabled again: the interstitial handlers are not doubled.
    adapter->enabled(false);
    adapter->enabled(true);
    EXPECT_EQ(net->SubscriberCount(AdEvent::InterstitialClosed), 1);
}

TEST_F(AdControllerTest, TheSchedulerHearsWhetherEachVideoWasRewarded) {
    Build([](AdManager& m) { m.RotationVideoAdsList = {Ad_Type::IronSource}; },
          FakeAdNetwork::Mode::Fill);
    // Has to come before the first request: until the rotations are primed, a video request only
    // keeps its callback and shows nothing.
    ads->PrimeRotations();
    std::vector<bool> heard;
    const auto ask = [&] { ads->ShowRewardVideoWithCallback([&](bool r) { heard.push_back(r); }); };

    ask();
    net->GrantReward();
    Frames();
    net->CloseAd();
    Frames();
    // The next video starts cleared, whatever the last one reported; this one is closed early.
    ask();
    EXPECT_FALSE(adapter->IsVideoRewarded);
    net->CloseAd();
    Frames();
    // One answer per video, in order: granted and closed gives true, closed without a grant gives
    // false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(AdControllerTest, AFaultInTheRewardCodeIsLoggedAndTheAdapterGoesOn) {
    test::ExpectErrors fault("------- Admob Exception e=boom");
    Build([](AdManager& m) { m.RotationVideoAdsList = {Ad_Type::IronSource}; });
    ads->PrimeRotations();
    // Throws whatever it is told, but only when the closed video is answered, not while the
    // request is made.
    ads->ShowRewardVideoWithCallback([](bool) { throw std::runtime_error("boom"); });
    net->CloseAd();
    Frames();
    EXPECT_EQ(Logged("------- Admob Exception e=boom"), 1);

    // Starts false, so only a callback that runs after the earlier throw and hears true can make
    // the last check pass.
    bool paid = false;
    ads->ShowRewardVideoWithCallback([&](bool r) { paid = r; });
    net->FinishVideo();
    net->CloseAd();
    Frames();
    EXPECT_TRUE(paid);
}

// Closing loads another ad only when the slot whose turn is next belongs to IronSource. One
// IronSource slot wraps round to itself and loads 1; with Admob next it loads 0; two IronSource
// slots still load 1, which shows that the load is per close and not per slot.
TEST_F(AdControllerTest, AClosedInterstitialPreloadsOnceForTheNextTurnsSlot) {
    struct Case {
        Slots rotation;
        int loadsAfterClose;
    };
    for (const Case& c :
         {Case{{Ad_Type::IronSource}, 1}, Case{{Ad_Type::IronSource, Ad_Type::Admob}, 0},
          Case{{Ad_Type::IronSource, Ad_Type::IronSource}, 1}}) {
        // GoogleTest calls SetUp before the body and TearDown after it, so each case first takes
        // down the current fixture and then builds a new one. That keeps the calls paired and
        // starts every case with fresh counters.
        TearDown();
        SetUp();
        Build([&](AdManager& m) {
            m.RotationAdsList = c.rotation;
            m.AdDelay = 0;
        });
        ads->PrimeRotations();
        Frames();
        ads->ShowAd();
        Frames();
        ASSERT_NE(net->screen(), nullptr);
        EXPECT_EQ(Count("analytics Interstitial_Show ="), 1);
        // Read after the show, so the load made at priming is left out and only loads caused by
        // the close are compared.
        const int before = net->counts().interstitialLoads;
        net->CloseAd();
        Frames(3);
        EXPECT_EQ(net->counts().interstitialLoads - before, c.loadsAfterClose)
            << c.rotation.size() << " slots";
    }
}

TEST_F(AdControllerTest, TheBannerIsRequestedUntilLoadedAndOnlyALoadedOneIsHiddenOrDestroyed) {
    Build({}, FakeAdNetwork::Mode::Late, 5.0);
    adapter->HideIronSourceBannerAd();
    adapter->DestroyIronSourceBannerAd();
    EXPECT_EQ(net->counts().bannerHides, 0);
    EXPECT_EQ(net->counts().bannerDestroys, 0);

    adapter->ShowIronSourceBannerAd();
    adapter->ShowIronSourceBannerAd();
    EXPECT_EQ(net->counts().bannerLoads, 2) << "still not loaded: the second show asks again";
    EXPECT_EQ(net->counts().bannerDisplays, 0);
    // Five seconds at 60 frames each, plus two spare frames: 302 in all, enough to pass the late
    // answer.
    Frames(5 * 60 + 2);
    ASSERT_TRUE(adapter->IsIronSourceBannerAdLoaded);
    adapter->ShowIronSourceBannerAd();
    EXPECT_TRUE(net->banner().visible);

    // A failed reload clears the flag; the next page that wants a banner asks again.
    net->QueueLoad(false);
    // Called on the network directly, so the adapter can learn of the failure only through the
    // events it subscribed to.
    net->LoadBanner();
    Frames();
    EXPECT_FALSE(adapter->IsIronSourceBannerAdLoaded);

    adapter->ShowIronSourceBannerAd();
    Frames(5 * 60 + 2);
    ASSERT_TRUE(adapter->IsIronSourceBannerAdLoaded);
    // The banner is loaded at this point, so this destroy reaches the network. The one at the top
    // of the test found nothing loaded and was not counted, which leaves the total at 1.
    engine.DestroyAll();
    EXPECT_EQ(net->counts().bannerDestroys, 1) << "the adapter takes its banner down with it";
}

}  // namespace
}  // namespace sw::game
