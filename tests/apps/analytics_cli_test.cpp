// The analytics journal and collector as the real binary uses them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/local_http_server.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::test {
namespace {

// A newline at the end of the text adds no empty entry, so the last element is the last printed
// line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "analytics NAME PARAM=VALUE" lines of a trace, without their times.
std::vector<std::string> TracedEvents(const std::string& trace) {
    std::vector<std::string> events;
    for (const std::string& line : Lines(trace)) {
        const auto at = line.find(" analytics ");
        // The marker with its two spaces is 11 characters long, so the rest starts at NAME.
        // Requiring "t=" at the start skips other output that happens to contain the word.
        if (line.rfind("t=", 0) == 0 && at != std::string::npos)
            events.push_back(line.substr(at + 11));
    }
    return events;
}

TEST(AnalyticsCli, EveryTracedEventReachesTheCollectorOrStaysInTheJournal) {
    LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    server.Route("/collect", HttpReply::Ok("{}"));
    TempDir dir;
    const std::string config = dir.File("settings.json");
    WriteFile(config, R"({"analytics": {"collectorUrl": ")" + server.Url("/collect") + R"("}})");
    const RunResult run = RunStuntway({"play", "--level", "1", "--autopilot", "--headless",
                                       "--trace", "--data-dir", dir.str(), "--config", config});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto traced = TracedEvents(run.out);
    // Without a lower bound an empty trace would match an empty journal and the final comparison
    // would prove nothing.
    ASSERT_GE(traced.size(), 4u) << run.out;

    // What the collector took and what the journal still keeps (what the run had no time
    // to send): by id, the traced events, in order. An id may be in both when the exit cut
    // a POST short after the collector had read it; it is then the same event.
    std::map<long long, std::string> byId;
    // emplace keeps an entry that is already there and returns it, so the second sighting of an id
    // is compared with the first. A new id compares equal to itself.
    auto note = [&](long long id, const std::string& event) {
        const auto [at, added] = byId.emplace(id, event);
        EXPECT_EQ(at->second, event) << "id " << id;
    };
    const auto requests = server.Requests();
    // At least one POST must have arrived, or the journal alone could satisfy the comparison at
    // the end.
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests) {
        const nlohmann::json body = nlohmann::json::parse(request.body);
        for (const auto& e : body.at("events")) {
            // Rebuilds the "NAME PARAM=VALUE" text of the trace, so events from the collector, the
            // journal and the trace compare as plain strings.
            note(e.at("id").get<long long>(), e.at("name").get<std::string>() + " " +
                                                  e.at("parameter").get<std::string>() + "=" +
                                                  e.at("value").get<std::string>());
        }
    }
    const RunResult list = RunStuntway({"analytics", "list", "--data-dir", dir.str()});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    auto kept = Lines(list.out);
    ASSERT_FALSE(kept.empty());
    // The last line is a summary and not an event, hence size minus one: four lines must end with
    // "3 events kept, 0 dropped". Comparing the position with 0 demands that the line starts with
    // it.
    EXPECT_EQ(kept.back().find(std::to_string(kept.size() - 1) + " events kept, 0 dropped"), 0u)
        << list.out;
    kept.pop_back();
    for (const std::string& line : kept) {
        // "ID TIME NAME PARAM=VALUE"
        const auto first = line.find(' ');
        const auto second = line.find(' ', first + 1);
        // Cuts only at the first two spaces, so a value containing spaces stays whole.
        note(std::stoll(line.substr(0, first)), line.substr(second + 1));
    }
    std::vector<std::string> delivered;
    // The map iterates by rising id, so equality with the trace shows that ids follow the order of
    // events and that none is missing or extra.
    for (const auto& [id, event] : byId) delivered.push_back(event);
    EXPECT_EQ(delivered, traced);
}

// All runs share one data directory: the export reads the journal left by the first run, and the
// later start finds the crash files placed there.
TEST(AnalyticsCli, ExportWritesJsonLinesTheLastCrashIsToldAndBadSettingsAreRefused) {
    TempDir dir;
    const RunResult run =
        RunStuntway({"play", "--level", "1", "--autopilot", "--headless", "--data-dir", dir.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const RunResult exported = RunStuntway({"analytics", "export", "--data-dir", dir.str()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const auto lines = Lines(exported.out);
    ASSERT_GE(lines.size(), 4u);
    const nlohmann::json last = nlohmann::json::parse(lines.back());
    // The export must keep the journal's order for the end of the level to come last.
    EXPECT_EQ(last.at("name"), "level_end");
    EXPECT_EQ(last.at("parameter"), "level_name");
    EXPECT_EQ(last.at("value"), "Level_1");
    // The closing Z marks the time as UTC in ISO 8601.
    EXPECT_EQ(last.at("time").get<std::string>().back(), 'Z');

    // A crash of the previous run, as its signal handler leaves it, is told at the next start.
    std::filesystem::create_directories(dir.path() / "crashes");
    const std::string report = dir.File("crashes/crash-20261224-120000-42.txt");
    WriteFile(report, "Stuntway crash report\n");
    // The marker file holds nothing but the path of the report, and the message at the next start
    // has to quote that path.
    WriteFile(dir.File("crashes/last-crash"), report);
    const RunResult next = RunStuntway({"--headless", "--seconds", "1", "--data-dir", dir.str()});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    // Both streams are searched together, so the test does not depend on which one carries the
    // notice.
    EXPECT_NE((next.out + next.err)
                  .find("The last run of the game crashed; its crash report is " + report),
              std::string::npos)
        << next.err;
    // The marker must be gone once the crash has been told, or the following start would tell it
    // again.
    EXPECT_FALSE(std::filesystem::exists(dir.File("crashes/last-crash")));

    struct Case {
        const char* settings;
        const char* message;
    };
    // Covers a URL with the wrong scheme, a number below its range, a section that is not an
    // object and a string in place of a boolean.
    const Case cases[] = {
        {R"({"analytics": {"collectorUrl": "file:///etc/passwd"}})",
         R"(analytics.collectorUrl: expected an http(s) URL, got "file:///etc/passwd")"},
        {R"({"analytics": {"maxEvents": 0}})",
         "analytics.maxEvents: expected 1 to 10000000, got 0"},
        {R"({"analytics": []})", "analytics: expected an object"},
        {R"({"crashReports": "yes"})", R"(crashReports: expected true or false, got "yes")"},
    };
    // Each round overwrites the same file. A refusal needs a failing exit code and an error that
    // names both the settings file and the setting concerned.
    for (const Case& c : cases) {
        const std::string config = dir.File("bad.json");
        WriteFile(config, c.settings);
        const RunResult bad = RunStuntway(
            {"--headless", "--seconds", "1", "--data-dir", dir.str(), "--config", config});
        EXPECT_NE(bad.exitCode, 0) << c.settings;
        EXPECT_NE(bad.err.find(config), std::string::npos) << bad.err;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
    }
}

}  // namespace
}  // namespace sw::test
