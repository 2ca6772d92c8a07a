/*
 * Runs the game's analytics calls against recorders held in memory. One test loads the first game
 * scene under three outcomes of a fake remote config and reads whether collection was switched on.
 * The other sends level events directly, then makes the service throw and checks that the callers
 * carry on. Recorders are installed before the scene loads or an event is sent, and their lists
 * are compared with the engine trace, which gets its line even when the send fails.
 */
#include "game/services/game_analytics.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/scenes/game_scenes.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/crash_report_service.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game {
namespace {

// Stores an event as one "name parameter=value" string, so a run compares against a plain list.
// With `refuse` set, LogEvent throws before storing, so a refused event leaves no entry.
struct RecordingAnalytics : AnalyticsService {
    bool enabled = false;
    bool refuse = false;
    std::vector<std::string> events;
    void SetCollectionEnabled(bool on) override { enabled = on; }
    bool collectionEnabled() const override { return enabled; }
    void LogEvent(const AnalyticsEvent& e) override {
        if (refuse) throw std::runtime_error("analytics.db: disk I/O error");
        events.push_back(e.name + " " + e.parameter + "=" + e.value);
    }
};

struct RecordingCrashReports : CrashReportService {
    bool enabled = false;
    void SetCollectionEnabled(bool on) override { enabled = on; }
    bool collectionEnabled() const override { return enabled; }
};

TEST(GameAnalytics, CollectionAndCrashReportsAreSwitchedOnOnlyWhenTheRemoteServiceIsThere) {
    using O = FakeRemoteConfig::Outcome;
    for (const O outcome : {O::Unavailable, O::Success, O::Error}) {
        StaticVariables::ResetRunState();
        // Declared ahead of the engine and therefore destroyed after it; only the Unavailable
        // outcome fills it, as the other two expect no error.
        std::optional<test::ExpectErrors> unavailable;
        if (outcome == O::Unavailable) unavailable.emplace("Could not resolve all Firebase");
        Engine engine;
        auto analytics = std::make_shared<RecordingAnalytics>();
        auto crashes = std::make_shared<RecordingCrashReports>();
        engine.SetService<AnalyticsService>(analytics);
        engine.SetService<CrashReportService>(crashes);
        engine.SetService<RemoteConfigService>(
            std::make_shared<FakeRemoteConfig>(engine, outcome, 0.2));
        RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(0);
        // 30 frames are 0.5 s of game time, well past the fake's 0.2 s delay, so the outcome is in
        // before the flags are read.
        for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
        // A fetch that fails still initialised the service first.
        const bool on = outcome != O::Unavailable;
        EXPECT_EQ(analytics->enabled, on) << static_cast<int>(outcome);
        EXPECT_EQ(crashes->enabled, on) << static_cast<int>(outcome);
    }
}

TEST(GameAnalytics, LevelEventsGoStraightToTheServiceAndAFailedSendDoesNotStopTheCaller) {
    Engine engine;
    std::vector<std::string> trace;
    engine.trace().AddListener([&](const std::string& line) { trace.push_back(line); });
    auto analytics = std::make_shared<RecordingAnalytics>();
    engine.SetService<AnalyticsService>(analytics);

    // No remote-config manager in the scene: the level events are still sent.
    ASSERT_EQ(FirebaseController::Instance, nullptr);
    GameAnalytics::LevelStart(engine, 7);
    GameAnalytics::LevelEnd(engine, 7);
    GameAnalytics::LevelFailed(engine, 21);
    const std::vector<std::string> sent = {"level_start level_name=Level_7",
                                           "level_end level_name=Level_7",
                                           "Level_failed level_name=Level_21"};
    EXPECT_EQ(analytics->events, sent);

    // From here on each send throws. The trace is emptied so the final comparison sees just the
    // two refused events.
    analytics->refuse = true;
    trace.clear();
    {
        test::ExpectErrors expected("analytics: level event Level_failed not sent: analytics.db");
        // An exception that escaped LevelFailed would end the test here; the failure may show only
        // as a logged error.
        GameAnalytics::LevelFailed(engine, 3);
    }
    GameObject* boot = engine.CreateObject("boot");
    auto* controller = boot->AddComponent<FirebaseController>();
    {
        test::ExpectErrors expected(
            "----- FireBase log firebase event Exception___analytics.db: disk I/O error");
        // The empty value leaves nothing after the equals sign, hence "Success=" in the trace.
        controller->LogFirebaseEvent("NativeShare", "Success", "");
    }
    // The trace still shows what the game sent.
    EXPECT_EQ(trace, (std::vector<std::string>{"analytics Level_failed level_name=Level_3",
                                               "analytics NativeShare Success="}));
    // Still three: neither refused event was stored.
    EXPECT_EQ(analytics->events.size(), sent.size());
}

}  // namespace
}  // namespace sw::game
