/*
 * Checks the script runner from the bottom up: splitting a line into words, running commands
 * against an engine, and reporting the first failure with its place in the script. It also covers
 * the duration and date arithmetic that the clock command and the engine's settable local clock
 * depend on. Simulated time comes from frames, so the expected frame counts and clock readings are
 * exact.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw {
namespace {

TEST(ScriptDriver, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Quotes keep spaces and # inside a word, and \" gives a plain quote. Outside quotes # ends
    // the line. An empty pair of quotes still yields a word, while a blank or comment-only line
    // yields none.
    const Case cases[] = {
        {"wait 1.5", {"wait", "1.5"}},
        {"  expect text Title \"LOADING... 42%\"  # comment",
         {"expect", "text", "Title", "LOADING... 42%"}},
        {"set pref Name string \"say \\\"hi\\\" # not a comment\"",
         {"set", "pref", "Name", "string", "say \"hi\" # not a comment"}},
        {"expect text Empty \"\"", {"expect", "text", "Empty", ""}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitScriptLine(c.line), c.words) << c.line;
    EXPECT_THROW(SplitScriptLine("expect text A \"open"), ScriptError);
}

struct DriverFixture : ::testing::Test {
    Engine engine;
    HeadlessRunner runner{engine};
    std::ostringstream out, err;
    ScriptDriver driver{engine, runner, out};
    bool Run(const std::string& text) { return driver.Run(text, "test.script", err); }
};

TEST_F(DriverFixture, RunsTimePrefsAndClockCommands) {
    engine.localClock().Set(DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
    ASSERT_TRUE(
        Run("wait 0.5\nframes 30\nset pref Coins int 150\nset pref Name string \"Ann Lee\"\n"
            "expect pref Coins 150\nclock +25h\n"))
        << err.str();
    // With the default step, 0.5 s is 30 frames, and the frames command adds 30 more.
    EXPECT_EQ(runner.framesRun(), 60);
    EXPECT_EQ(engine.prefs().GetString("Name"), "Ann Lee");
    // 10:00:00 on the 23rd, plus one second of frames, plus 25 hours, is 11:00:01 on the 24th.
    EXPECT_EQ(engine.localClock().Now().day(), 24);
    EXPECT_EQ(engine.localClock().Now().hour(), 11);
}

TEST_F(DriverFixture, FailuresNameTheLineTheCommandAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", "test.script:2: fly away: unknown command \"fly\""},
        {"\n\nwait soon\n", "test.script:3: wait soon: SECONDS must be a number, got \"soon\""},
        {"set pref K int 1.5\n",
         "test.script:1: set pref K int 1.5: \"1.5\" is not a 32-bit whole number"},
        {"set pref K int 3\nexpect pref K 4\n",
         "test.script:2: expect pref K 4: expected pref K=4, found 3"},
        {"expect pref Missing 1\n",
         "test.script:1: expect pref Missing 1: expected pref Missing=1, found (no value)"},
        {"clock +soon\n",
         "test.script:1: clock +soon: \"+soon\" is not a duration like +25h, +90s or -1d"},
        {"expect text \"open\n", "test.script:1: expect text \"open: unterminated quote"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_FALSE(Run(c.script)) << c.script;
        // Compared in full, so a failing script must write exactly one line.
        EXPECT_EQ(err.str(), std::string(c.message) + "\n");
    }
    EXPECT_FALSE(engine.prefs().HasKey("K") && engine.prefs().GetInt("K") != 3);
}

TEST_F(DriverFixture, StopsAtTheFirstFailure) {
    EXPECT_FALSE(Run("frames 1\nframes x\nframes 5\n"));
    // Only the first command ran; going on past the bad line would have made it 6.
    EXPECT_EQ(runner.framesRun(), 1);
}

TEST(LocalClock, DurationsAndDates) {
    struct Case {
        const char* text;
        bool ok;
        double seconds;
    };
    // The sign is optional and units add up: 1h30m is 3600 + 1800 = 5400 s. A sign alone, an
    // unknown unit and empty text are refused.
    const Case cases[] = {{"+25h", true, 90000}, {"90s", true, 90},    {"-1d", true, -86400},
                          {"1h30m", true, 5400}, {"500ms", true, 0.5}, {"+", false, 0},
                          {"3x", false, 0},      {"", false, 0}};
    for (const auto& c : cases) {
        double s = 0;
        EXPECT_EQ(ParseDuration(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(s, c.seconds) << c.text;
        }
    }
    DateTime d;
    ASSERT_TRUE(DateTime::Parse("2024-02-29T23:59:30", d));
    // Forty-five seconds after 23:59:30 crosses midnight, and in a leap year the day after 29
    // February is 1 March.
    EXPECT_EQ(d.AddSeconds(45).ToIsoString(), "2024-03-01T00:00:15");
    // Still the 29th: AddSeconds returns a new value and leaves d as it was.
    EXPECT_EQ(d.dayOfWeek(), 4);  // a Thursday
    EXPECT_FALSE(DateTime::Parse("2023-02-29", d));
    EXPECT_FALSE(DateTime::Parse("2023-13-01", d));
    // Before 1970 the count of seconds is negative, where rounding towards zero would give the
    // wrong day or hour. A space is accepted in place of the T.
    ASSERT_TRUE(DateTime::Parse("1969-12-31 23:00:00", d));
    EXPECT_EQ(d.hour(), 23);
    EXPECT_EQ(d.day(), 31);
}

TEST(LocalClock, FixedTimeMovesOnWithFrames) {
    Engine engine;
    engine.localClock().Set(DateTime::FromCivil(2026, 1, 1, 23, 59, 59));
    HeadlessRunner runner(engine);
    runner.RunSeconds(2.0);
    // Two seconds from 23:59:59 carry the date over as well as the time.
    EXPECT_EQ(engine.localClock().Now().ToIsoString(), "2026-01-02T00:00:01");
}

}  // namespace
}  // namespace sw
