// Recorded runs of the real binary played back: each level's replay must end as it was
// recorded, bit for bit, however it is played back; a replay that does not fit is refused
// with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/bot/replay.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

// Every level the data holds, so a level added later is checked too.
std::vector<int> Levels() {
    std::vector<int> levels;
    const fs::path root = fs::path(STUNTWAY_SOURCE_DIR) / "data" / "levels";
    for (int world = 1; world <= 5; ++world) {
        for (int i = 1; i <= 10; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "world%02d/level%02d.json", world, i);
            if (fs::exists(root / name)) levels.push_back(10 * (world - 1) + i);
        }
    }
    return levels;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Ending {
    std::string result, hash;
};

Ending EndingOf(const RunResult& run) {
    Ending e;
    std::size_t at = run.out.find("result ");
    if (at != std::string::npos) e.result = run.out.substr(at, run.out.find('\n', at) - at);
    at = run.out.find("hash=");
    if (at != std::string::npos) e.hash = run.out.substr(at + 5, 16);
    return e;
}

bool HaveXvfb() {
    return RunProgram({"sh", "-c", "command -v xvfb-run"}).exitCode == 0;
}

class ReplayDeterminism : public ::testing::TestWithParam<int> {};

// One table: repeated playbacks, other drawn frame lengths (the simulation frame stays
// fixed), and a window where one can be opened; each must end with the recorded line and
// hash.
TEST_P(ReplayDeterminism, EveryPlaybackEndsAsTheRecordingDid) {
    const std::string level = std::to_string(GetParam());
    TempDir dir;
    const std::string data = (dir.path() / "player").string();
    const std::string file = (dir.path() / "run.swr").string();
    const RunResult recorded =
        RunStuntway({"--data-dir", data, "play", "--level", level, "--vehicle", "0", "--autopilot",
                     "--headless", "--record", file, "--hash"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
    const Ending want = EndingOf(recorded);
    ASSERT_EQ(want.hash.size(), 16u) << recorded.out;
    ASSERT_NE(want.result.find("outcome=complete"), std::string::npos) << recorded.out;

    struct Row {
        const char* name;
        const char* frameDt;
        bool windowed;
        bool sanitized;  ///< also played under the sanitizers
    };
    const Row rows[] = {{"headless 1/60", "0.0166666666666667", false, false},
                        {"headless 1/60 again", "0.0166666666666667", false, false},
                        {"headless 1/60 a third time", "0.0166666666666667", false, false},
                        {"headless 1/30", "0.0333333333333333", false, true},
                        {"headless 1/144", "0.00694444444444444", false, true},
                        {"windowed", "0.0166666666666667", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A sanitizer build runs five to ten times slower. There the playbacks at other
        // frame lengths are each a run of the recorded one in a process of its own, on
        // the same code as the plain 1/60 playback and its repeats, which the release
        // suite runs: those would add half a minute a level and show nothing new.
        if (kSanitized && !row.sanitized) continue;
        std::vector<std::string> args = {"--data-dir", data,  "--frame-dt", row.frameDt, "play",
                                         "--level",    level, "--replay",   file,        "--hash"};
        RunResult played;
        if (row.windowed) {
            // A windowed playback runs in real time: one level shows it is the same run.
            if (GetParam() != 1) continue;
            if (!HaveXvfb()) {
                std::cout << "[  SKIPPED ] windowed playback: xvfb-run is not installed\n";
                continue;
            }
            std::vector<std::string> argv = {
                "xvfb-run",      "-a",       "-s",     "-screen 0 640x480x24",
                STUNTWAY_BINARY, "--window", "320x240"};
            argv.insert(argv.end(), args.begin(), args.end());
            played = RunProgram(argv);
        } else {
            args.push_back("--headless");
            played = RunStuntway(args);
        }
        EXPECT_EQ(played.exitCode, 0) << played.err;
        const Ending got = EndingOf(played);
        EXPECT_EQ(got.result, want.result);
        EXPECT_EQ(got.hash, want.hash);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayDeterminism, ::testing::ValuesIn(Levels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST(ReplayCli, AReplayThatDoesNotFitIsRefusedWithTheReason) {
    TempDir dir;
    const std::string data = (dir.path() / "player").string();
    const std::string file = (dir.path() / "run.swr").string();
    const RunResult recorded =
        RunStuntway({"--data-dir", data, "play", "--level", "1", "--vehicle", "0", "--autopilot",
                     "--headless", "--max-seconds", "2", "--record", file});
    ASSERT_TRUE(fs::exists(file)) << recorded.err;
    const game::Replay good = game::Replay::Load(file);

    struct Case {
        const char* name;
        std::function<void(game::Replay&)> change;
        std::vector<std::string> extra;  // more options for the playback
        const char* reason;
    };
    const Case cases[] = {
        {"another build",
         [](game::Replay& r) { r.build = "0.0.1-0000000000000000"; },
         {},
         "recorded by build 0.0.1-0000000000000000"},
        {"other level data",
         [](game::Replay& r) { r.data = "feedfacefeedface"; },
         {},
         "recorded with other level data"},
        {"another level asked for",
         [](game::Replay&) {},
         {"--level", "2"},
         "a run of level 1, not of level 2"},
        {"another vehicle asked for",
         [](game::Replay&) {},
         {"--vehicle", "1"},
         "driven with vehicle 0, not with vehicle 1"},
        {"altered by hand", nullptr, {}, "checksum: does not match"},
        {"steered otherwise",
         [](game::Replay& r) { r.steps[r.steps.size() / 2].steer = 1.0f; },
         {},
         "ended otherwise than recorded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string changed = (dir.path() / "changed.swr").string();
        if (c.change) {
            game::Replay r = good;
            c.change(r);
            r.Save(changed);
        } else {
            std::string bytes = good.Encode();
            bytes[bytes.size() / 3] ^= 0x01;
            WriteFile(changed, bytes);
        }
        std::vector<std::string> args = {"--data-dir", data,       "play",
                                         "--headless", "--replay", changed};
        bool levelGiven = false;
        for (const std::string& a : c.extra) levelGiven = levelGiven || a == "--level";
        if (!levelGiven) args.insert(args.end(), {"--level", "1"});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const RunResult run = RunStuntway(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace sw::test
