/*
 * Drives two ad networks, one that runs on timers and one scripted by the test, and also checks
 * the reading of ad settings and the choice of links that may be opened. Calls such as
 * IsInterstitialReady answer at once, but events pass through the main-thread queue, so the tests
 * run a frame before they look for an event. EventLog turns each event into a text in order of
 * arrival, and many checks compare those texts or their positions. The shared fixture supplies the
 * engine, a log, a trace listener and short fixed durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/services/fake_ad_network.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/url_opener.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60;

// Every event the network delivers, by name, with the game time it arrived at.
struct EventLog {
    std::vector<std::string> names;
    std::vector<double> times;
    void Listen(Engine& engine, AdNetwork& network) {
        // Walks the enumeration by number, so it relies on BannerLeftApplication being the last
        // value and on there being no gaps before it. An event placed after it would not be
        // logged.
        for (int e = 0; e <= static_cast<int>(AdEvent::BannerLeftApplication); ++e) {
            const auto event = static_cast<AdEvent>(e);
            // The event is captured by value because it changes on each round. The log and the
            // engine are captured by address, so both must stay in place while the network can
            // still deliver.
            network.Subscribe(event, [this, event, &engine](const AdEventArgs& a) {
                std::string name = AdEventName(event);
                // The details become part of the name: a failed load with the text "no network" is
                // logged as "interstitial-load-failed:no network".
                if (!a.text.empty()) name += ":" + a.text;
                if (event == AdEvent::RewardedVideoAvailabilityChanged)
                    name += a.flag ? ":true" : ":false";
                names.push_back(name);
                times.push_back(engine.clock().time());
            });
        }
    }
    bool Has(const std::string& n) const {
        return std::find(names.begin(), names.end(), n) != names.end();
    }
    int Index(const std::string& n) const {
        auto it = std::find(names.begin(), names.end(), n);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
};

// A network built in a test body is destroyed before these members are, so the fixture's engine
// and log outlive the subscriptions that refer to them.
struct SimulatedAdNetworkTest : ::testing::Test {
    Engine engine;
    EventLog events;
    std::vector<std::string> trace;
    int traceId = 0;

    void SetUp() override {
        // The callback holds this fixture's address, which is why TearDown removes it again by its
        // id.
        traceId = engine.trace().AddListener([this](const std::string& e) { trace.push_back(e); });
    }
    void TearDown() override { engine.trace().RemoveListener(traceId); }
    void Run(double seconds) {
        // Adding a half rounds to the nearest frame count. For 1.1 seconds that is 66 frames;
        // plain truncation could lose one when the division lands just below a whole number.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i)
            engine.Frame(kFrame);
    }
    AdNetworkSettings Settings() {
        AdNetworkSettings s;
        s.loadSeconds = 1.0;
        s.interstitialSeconds = 5.0;
        s.interstitialCloseDelay = 3.0;
        s.videoSeconds = 10.0;
        return s;
    }
};

TEST_F(SimulatedAdNetworkTest, AnInterstitialLoadsAfterItsLatencyShowsAndClosesByItselfOnRealTime) {
    SimulatedAdNetwork net(engine, Settings());
    events.Listen(engine, net);
    net.Init("key");
    net.LoadInterstitial();
    Run(0.5);
    EXPECT_FALSE(net.IsInterstitialReady());
    // Together with the first half second this makes 1.1 seconds, just past the one-second load
    // time.
    Run(0.6);
    ASSERT_TRUE(net.IsInterstitialReady());
    EXPECT_TRUE(events.Has("interstitial-ready"));

    // The game's pause does not hold the ad back: it runs on real time.
    engine.clock().timeScale(0);
    net.ShowInterstitial();
    EXPECT_EQ(events.Index("interstitial-opened"), -1)
        << "events come through the main-thread queue";
    Run(kFrame);
    EXPECT_LT(events.Index("interstitial-opened"), events.Index("interstitial-show-succeeded"));
    ASSERT_NE(net.screen(), nullptr);
    // Counted from the show, this ends at 175 frames, about 2.92 seconds, just short of the
    // three-second close delay. The next 12 frames reach 3.12 seconds, and the 120 after that
    // reach 5.12, past the five-second length of the ad.
    Run(2.9);
    EXPECT_FALSE(net.screen()->closable());
    Run(0.2);
    EXPECT_TRUE(net.screen()->closable());
    Run(2.0);
    EXPECT_EQ(net.screen(), nullptr);
    EXPECT_TRUE(events.Has("interstitial-closed"));
    EXPECT_FALSE(net.IsInterstitialReady()) << "a shown interstitial is used up";
    // The trace also records queries with their answers, hence the readiness line at the end of
    // the list.
    for (const char* line : {"ad init", "ad load-interstitial", "ad show-interstitial",
                             "ad event interstitial-closed", "ad is-interstitial-ready true"}) {
        EXPECT_NE(std::find(trace.begin(), trace.end(), line), trace.end()) << line;
    }
}

TEST_F(SimulatedAdNetworkTest, AVideoPaysOnlyWhenWatchedToTheEnd) {
    AdNetworkSettings s = Settings();
    // With this off, a video that has ended stays on screen until PressClose, so the test can look
    // at the earned reward before the close.
    s.closeByItself = false;  // a player in the window
    SimulatedAdNetwork net(engine, s);
    events.Listen(engine, net);
    net.Init("key");
    // No load is requested here: the rewarded video starts loading by itself after Init.
    Run(1.1);
    ASSERT_TRUE(net.IsRewardedVideoAvailable());

    // Closed early: no reward, and a new video loads.
    net.ShowRewardedVideo();
    Run(4.0);
    EXPECT_TRUE(net.PressClose()) << "a video can be left at any time";
    Run(kFrame);
    EXPECT_TRUE(events.Has("rewarded-closed"));
    EXPECT_FALSE(events.Has("rewarded:DefaultRewardedVideo"));
    Run(1.1);
    ASSERT_TRUE(net.IsRewardedVideoAvailable());

    // Watched to the end: ended, rewarded, then closed when the player closes it.
    events.names.clear();
    net.ShowRewardedVideo();
    Run(10.1);
    ASSERT_NE(net.screen(), nullptr);
    EXPECT_TRUE(net.screen()->rewardEarned);
    EXPECT_TRUE(net.PressClose());
    Run(kFrame);
    const int ended = events.Index("rewarded-ended");
    const int rewarded = events.Index("rewarded:DefaultRewardedVideo");
    const int closed = events.Index("rewarded-closed");
    // Index gives -1 for a missing event, which would satisfy the comparisons below, so the first
    // event's presence is established beforehand.
    ASSERT_GE(ended, 0);
    EXPECT_LT(ended, rewarded);
    EXPECT_LT(rewarded, closed) << "the reward comes before the close, which the adapter relies on";
    // The video left after four of its ten seconds does not count.
    EXPECT_EQ(net.counts().videosRewarded, 1);
}

TEST_F(SimulatedAdNetworkTest, FillIsSpreadEvenlyAndNothingLoadsOffline) {
    struct Case {
        double rate;
        std::string pattern;  // R ready, F failed, one per load
    };
    for (const Case& c :
         {Case{1.0, "RRRR"}, Case{0.5, "RFRF"}, Case{0.25, "RFFF"}, Case{0.0, "FFFF"}}) {
        Engine e;
        AdNetworkSettings s = Settings();
        s.fillRate = c.rate;
        // With no load time the outcome can be read straight after the request, without running a
        // frame.
        s.loadSeconds = 0;
        SimulatedAdNetwork net(e, s);
        net.Init("key");
        std::string got;
        for (int i = 0; i < 4; ++i) {
            net.LoadInterstitial();
            const bool ready = net.IsInterstitialReady();
            got += ready ? 'R' : 'F';
            // Showing and closing uses up the ad, so the next request is a real load and takes its
            // own place in the pattern. At a rate of 0.25 the first of four loads is filled,
            // giving RFFF.
            if (ready) {
                net.ShowInterstitial();
                net.CloseAd();
            }
        }
        EXPECT_EQ(got, c.pattern) << "fill rate " << c.rate;
    }

    SimulatedAdNetwork net(engine, Settings());
    events.Listen(engine, net);
    net.Init("key");
    net.SetOnline(false);
    net.LoadInterstitial();
    net.LoadBanner();
    Run(1.1);
    EXPECT_FALSE(net.IsInterstitialReady());
    EXPECT_TRUE(events.Has("interstitial-load-failed:no network"));
    EXPECT_TRUE(events.Has("banner-load-failed:no network"));
}

TEST_F(SimulatedAdNetworkTest, TheBannerShowsOnlyOnceLoadedAndDisplayed) {
    SimulatedAdNetwork net(engine, Settings());
    events.Listen(engine, net);
    net.Init("key");
    // This early request is not remembered either: after the load below, the banner stays hidden
    // until it is asked for again.
    net.DisplayBanner();
    EXPECT_FALSE(net.banner().visible) << "nothing to display before a load";
    net.LoadBanner();
    Run(1.1);
    EXPECT_TRUE(net.banner().loaded);
    EXPECT_FALSE(net.banner().visible) << "a loaded banner waits to be displayed";
    net.DisplayBanner();
    EXPECT_TRUE(net.banner().visible);
    net.PressBanner();
    Run(kFrame);
    EXPECT_TRUE(events.Has("banner-clicked"));
    net.HideBanner();
    EXPECT_FALSE(net.banner().visible);
    // Display is asked for again so that the check after DestroyBanner is not met merely by the
    // hide above.
    net.DisplayBanner();
    net.DestroyBanner();
    EXPECT_FALSE(net.banner().loaded);
    EXPECT_FALSE(net.banner().visible);
}

TEST_F(SimulatedAdNetworkTest, TheScriptedNetworkAnswersAsToldAndClosesNothingByItself) {
    FakeAdNetwork::Mode mode;
    double late = 0;
    ASSERT_TRUE(FakeAdNetwork::ParseMode("late@2.5", mode, late));
    EXPECT_EQ(mode, FakeAdNetwork::Mode::Late);
    EXPECT_DOUBLE_EQ(late, 2.5);
    // The refused texts are an empty one, a missing number, a negative number, an unknown word and
    // a number that does not parse.
    for (const char* bad : {"", "late@", "late@-1", "fil", "late@x"})
        EXPECT_FALSE(FakeAdNetwork::ParseMode(bad, mode, late)) << bad;

    FakeAdNetwork net(engine, FakeAdNetwork::Mode::Late, 2.0);
    events.Listen(engine, net);
    // It has to be queued before Init, because Init starts the video load that takes this entry.
    // The interstitial load then follows the mode and needs two seconds.
    net.QueueLoad(false, 0.5);  // the first load (the video's at start-up) finds nothing
    net.Init("key");
    net.LoadInterstitial();
    Run(1.0);
    EXPECT_FALSE(net.IsRewardedVideoAvailable());
    EXPECT_FALSE(net.IsInterstitialReady());
    // The total is now 2.1 seconds, past the two-second delay of the interstitial.
    Run(1.1);
    ASSERT_TRUE(net.IsInterstitialReady());
    net.ShowInterstitial();
    Run(60);
    EXPECT_NE(net.screen(), nullptr) << "only the test closes the scripted network's ads";
    EXPECT_TRUE(net.CloseAd());

    FakeAdNetwork noReward(engine, FakeAdNetwork::Mode::NoReward);
    // A log of its own keeps the events of the first network, which lives on the same engine, out
    // of the checks below.
    EventLog quiet;
    quiet.Listen(engine, noReward);
    noReward.Init("key");
    ASSERT_TRUE(noReward.IsRewardedVideoAvailable());
    noReward.ShowRewardedVideo();
    // Finishing the video produces the ended event in this mode too; just the reward is held back.
    EXPECT_TRUE(noReward.FinishVideo());
    EXPECT_TRUE(noReward.CloseAd());
    Run(kFrame);
    EXPECT_TRUE(quiet.Has("rewarded-ended"));
    EXPECT_FALSE(quiet.Has("rewarded:DefaultRewardedVideo"));
}

TEST(AdNetworkSettings, TheSettingsFileNamesTheFieldAndValueThatDoNotFit) {
    const AdNetworkSettings s = ReadAdNetworkSettings(
        Json::parse(R"({"ads": {"fillRate": 0.6, "videoSeconds": 4, "closeByItself": false}})"));
    EXPECT_DOUBLE_EQ(s.fillRate, 0.6);
    EXPECT_DOUBLE_EQ(s.videoSeconds, 4);
    EXPECT_FALSE(s.closeByItself);
    // A field left out of the file keeps its default. Comparing with a fresh settings object keeps
    // this check valid when the default changes.
    EXPECT_DOUBLE_EQ(s.loadSeconds, AdNetworkSettings{}.loadSeconds);

    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case& c :
         {Case{R"({"ads": {"fillRate": 1.5}})",
               "ads.fillRate: expected a number from 0 to 1, found 1.5"},
          Case{R"({"ads": {"loadSeconds": -1}})", "ads.loadSeconds: expected seconds"},
          Case{R"({"ads": {"rewardVideos": "yes"}})", "ads.rewardVideos: expected true or false"},
          Case{R"({"ads": {"houseAds": []}})", "ads.houseAds: expected a non-empty list"},
          Case{R"({"ads": 3})", "ads: expected an object"}}) {
        try {
            ReadAdNetworkSettings(Json::parse(c.json));
            // Reached only when nothing was thrown. It records a failure without throwing, so the
            // loop goes on to the remaining cases.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::runtime_error& e) {
            // Looks for the message as a part of the whole text, so the reader may add words
            // around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(OpenableUrl, OnlyWebAndStoreLinksOpenAndTheStoreSchemeBecomesItsWebPage) {
    // Stands in for the store scheme's address: the query with the id is carried over behind it.
    const std::string web = "https://store.example/details";
    struct Case {
        const char* url;
        const char* opened;  // null: refused
    };
    for (const Case& c :
         {Case{"https://example.com/a?b=1", "https://example.com/a?b=1"},
          Case{"http://example.com", "http://example.com"},
          Case{"market://details?id=com.stuntway.game",
               "https://store.example/details?id=com.stuntway.game"},
          Case{"market://details?id=", nullptr}, Case{"market://details?id=a;rm -rf", nullptr},
          Case{"file:///etc/passwd", nullptr}, Case{"javascript:alert(1)", nullptr},
          Case{"https://example.com/$(reboot)\"", nullptr}, Case{"https://a b", nullptr},
          Case{"https://", nullptr}}) {
        std::string why;
        const auto got = OpenableUrl(c.url, web, why);
        if (c.opened) {
            // Stops the test before the dereference below when the link was refused, and prints
            // the reason given.
            ASSERT_TRUE(got) << c.url << ": " << why;
            EXPECT_EQ(*got, c.opened);
        } else {
            EXPECT_FALSE(got) << c.url;
            // A refusal must come with a reason for the caller to report.
            EXPECT_FALSE(why.empty());
        }
    }
}

}  // namespace
}  // namespace sw
