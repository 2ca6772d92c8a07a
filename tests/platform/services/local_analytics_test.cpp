/*
 * Runs the analytics client against an HTTP server inside the test and checks what reaches the
 * collector, what stays in the journal and what gets logged. Events go into a journal file in a
 * temporary folder, are posted in batches once collection is on, and leave the journal only after
 * the collector accepts them. Sending goes on beside the test, so the tests poll the journal or
 * the server's request count before they assert. Clients of one folder share its journal, which is
 * how a later run finds an earlier one's events.
 */
#include "platform/services/local_analytics.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/support/local_http_server.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

using test::HttpReply;

// Polls every 5 ms until `done` holds or the time is up, then asks once more, so a condition met
// during the last sleep still counts. The steady clock keeps a change of the system time from
// stretching or cutting the wait.
bool WaitFor(const std::function<bool()>& done, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

std::vector<std::string> EventNames(const std::string& body) {
    std::vector<std::string> names;
    const nlohmann::json document = nlohmann::json::parse(body);
    for (const auto& e : document.at("events")) names.push_back(e.at("name").get<std::string>());
    return names;
}

LocalAnalyticsDef Def(const test::TempDir& dir, std::string collector) {
    LocalAnalyticsDef def;
    def.journalPath = dir.File("analytics.db");
    def.collectorUrl = std::move(collector);
    // A first retry after 20 ms lets the failing replies pass well within WaitFor's 10 s.
    def.firstRetrySeconds = 0.02;
    def.http.timeoutSeconds = 5.0;
    // A fixed time lets a test compare the sent time exactly.
    def.wallClock = [] { return 1'800'000'000.0; };
    return def;
}

// The log lines a test sees, from any thread.
class LogLines {
  public:
    LogLines()
        : id_(Log::AddListener([this](LogLevel, std::string_view text) {
              std::lock_guard lock(mutex_);
              lines_.emplace_back(text);
          })) {}
    // Unregisters before the members go, since the listener holds `this`.
    ~LogLines() { Log::RemoveListener(id_); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    // Declared last: its initializer registers the listener, which another thread may call at once
    // and which needs the mutex and the list already built.
    int id_;
};

TEST(LocalAnalytics, ACollectorThatFailsTwiceGetsTheSameBatchUntilItAcceptsIt) {
    test::LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    server.RouteSequence("/collect",
                         {HttpReply::Status(500), HttpReply::Status(503), HttpReply::Ok("{}")});
    test::TempDir dir;
    // Declared before the client, so it is destroyed after it and still hears what the client logs
    // while shutting down.
    LogLines log;
    // The key in the query is the collector's secret: it must not reach the log.
    LocalAnalytics analytics(Def(dir, server.Url("/collect?key=s3cret")));
    analytics.LogEvent({"level_start", "level_name", "Level_1"});
    analytics.LogEvent({"Funnel_Pause", "Scene3", "Pause"});
    analytics.LogEvent({"Interstitial_Show", "", ""});
    // Nothing leaves the device before collection is switched on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.Count("/collect"), 0);

    analytics.SetCollectionEnabled(true);
    // The journal empties only on the third reply, so all three requests are recorded by now.
    ASSERT_TRUE(WaitFor([&] { return analytics.journal().Count() == 0; }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(EventNames(request.body),
                  (std::vector<std::string>{"level_start", "Funnel_Pause", "Interstitial_Show"}));
    }
    const auto first = nlohmann::json::parse(requests[2].body).at("events").at(0);
    EXPECT_EQ(first.at("parameter"), "level_name");
    EXPECT_EQ(first.at("value"), "Level_1");
    EXPECT_DOUBLE_EQ(first.at("time").get<double>(), 1'800'000'000.0);
    EXPECT_EQ(analytics.failedTries(), 2);
    EXPECT_EQ(analytics.batchesSent(), 1);

    int retries = 0;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        // Matches both 500 and 503; a line that also tells of the 3 kept events adds 1.
        retries += line.find("HTTP status 50") != std::string::npos &&
                   line.find("3 events kept") != std::string::npos;
    }
    EXPECT_EQ(retries, 2);
}

TEST(LocalAnalytics, EventsLeftByAnEarlierRunGoOutInBatchesAtTheNextStart) {
    test::LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    server.Route("/collect", HttpReply::Ok("{}"));
    test::TempDir dir;
    {
        // No collector in this run: the events stay on the device.
        LocalAnalytics offline(Def(dir, ""));
        offline.SetCollectionEnabled(true);
        for (int i = 0; i < 5; ++i) offline.LogEvent({"e" + std::to_string(i), "", ""});
    }
    LocalAnalyticsDef def = Def(dir, server.Url("/collect"));
    // Five events in batches of 2 go out as 2 + 2 + 1, oldest first.
    def.batchSize = 2;
    LocalAnalytics analytics(def);
    analytics.SetCollectionEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return analytics.journal().Count() == 0; }));
    std::vector<std::vector<std::string>> batches;
    for (const auto& request : server.Requests()) batches.push_back(EventNames(request.body));
    EXPECT_EQ(batches, (std::vector<std::vector<std::string>>{{"e0", "e1"}, {"e2", "e3"}, {"e4"}}));
}

TEST(LocalAnalytics, ACollectorThatNeverAnswersDoesNotHoldUpTheExit) {
    test::LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    server.Route("/collect", HttpReply::Silent());
    test::TempDir dir;
    LocalAnalyticsDef def = Def(dir, server.Url("/collect"));
    def.http.timeoutSeconds = 60.0;
    auto analytics = std::make_unique<LocalAnalytics>(def);
    analytics->SetCollectionEnabled(true);
    analytics->LogEvent({"e", "", ""});
    // Waits until the request has reached the server, so the reset below meets a transfer under
    // way and not an idle client.
    ASSERT_TRUE(WaitFor([&] { return server.Count("/collect") == 1; }));
    const auto start = std::chrono::steady_clock::now();
    analytics.reset();
    // Far below the transfer's 60 s time-out, which the exit would otherwise wait out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // The event was never accepted, so it is still there for the next run.
    EXPECT_EQ(AnalyticsJournal(dir.File("analytics.db")).Count(), 1u);
}

}  // namespace
}  // namespace sw
