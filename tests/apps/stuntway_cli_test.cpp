// The real binary, as players, scripts and tools run it; each run in a fresh data folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

using test::RunStuntway;
using test::TempDir;
using test::WriteFile;

TEST(StuntwayCli, HeadlessTraceShowsTheFirstSceneLoad) {
    TempDir data;
    auto r = RunStuntway({"--headless", "--seconds", "1", "--trace", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Searching backwards from offset 0 can match only at offset 0, so the scene line must be the
    // very first bytes of the trace. Any output printed ahead of it fails the test.
    EXPECT_EQ(r.out.rfind("t=0.00 scene-loaded Boot 0\n", 0), 0u) << r.out;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
}

// Without a display and without a script, the game shows a newcomer its loop by itself.
TEST(StuntwayCli, TheHeadlessDemoPlaysTheLoopAndSaysWhatHappens) {
    TempDir data;
    auto r = RunStuntway({"--headless", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    // Each search starts where the last match began, so a line that exists but comes too early
    // counts as missing. This is what lets "menu page: home" stand in the list twice and mean two
    // visits.
    std::size_t at = 0;
    // In this order: the menu, the first Play into level 1, its result, home, the garage,
    // the level map, level 2 from its button, its result, home again.
    for (const char* line :
         {"scene Scn_Menu_Updated", "menu page: home", "press PlayBtn", "scene World01",
          "result: level 1 complete", "press LC_Home", "menu page: home", "menu page: garage",
          "menu page: world and level selection", "press Level2Pic", "result: level 2 complete",
          "the demo is over"}) {
        const std::size_t found = r.out.find(line, at);
        // A fatal check, because going on with npos as the offset would make the rows after it
        // fail too and bury the real gap.
        ASSERT_NE(found, std::string::npos)
            << "missing \"" << line << "\" after offset " << at << ":\n"
            << r.out;
        // The offset stays at the start of the match, not past its end, so two equal lines in a
        // row in the list would both be met by one line of output.
        at = found;
    }
}

TEST(StuntwayCli, TwoRunsOfTheSameScriptTraceTheSameBytes) {
    TempDir dir;
    const std::string script = (dir.path() / "run.script").string();
    WriteFile(script,
              "wait 0.5\nset pref Coins int 100\nset pref Speed float 0.25\nframes 7\n"
              "set pref Name string \"A B\"\nwait 2\n");
    auto run = [&](const char* sub) {
        // Each run gets a folder of its own. With a shared one, the second run would start with
        // the preferences the first had stored, and the traces could differ for that reason alone.
        std::filesystem::create_directories(dir.path() / sub);
        return RunStuntway({"--headless", "--trace", "--script", script, "--data-dir",
                            (dir.path() / sub).string()});
    };
    auto a = run("a");
    auto b = run("b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // The whole output is compared, times included, so a wall-clock reading or an unseeded random
    // value that reached the trace would show here.
    EXPECT_EQ(a.out, b.out);
    // The set follows a wait of 0.5, so its stamp also proves that script waits count in simulated
    // time from zero.
    EXPECT_NE(a.out.find("t=0.50 pref Coins=100\n"), std::string::npos) << a.out;
    // 0.25 is exact in binary, so the expected text does not depend on how a rounded float is
    // printed.
    EXPECT_NE(a.out.find("pref Speed=0.25\n"), std::string::npos) << a.out;
}

TEST(StuntwayCli, PrefsSetAndGetAndRejectValuesThatDoNotParse) {
    TempDir data;
    const std::string d = data.str();
    EXPECT_EQ(RunStuntway({"--data-dir", d, "prefs", "set", "Foo", "int", "3"}).exitCode, 0);
    auto got = RunStuntway({"--data-dir", d, "prefs", "get", "Foo"});
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.out, "3\n");

    struct Case {
        const char* type;
        const char* value;
    };
    // Each row fails for its own reason: a fraction, a number above the 32-bit maximum of
    // 2147483647, a word, a float that is not finite, and a digit where a bool is expected.
    const Case bad[] = {
        {"int", "3.5"}, {"int", "99999999999"}, {"float", "fast"}, {"float", "inf"}, {"bool", "1"}};
    for (const auto& c : bad) {
        auto r = RunStuntway({"--data-dir", d, "prefs", "set", "Bar", c.type, c.value});
        EXPECT_NE(r.exitCode, 0) << c.type << " " << c.value;
        EXPECT_NE(r.err.find("Bar"), std::string::npos) << r.err;
        // Getting a key that was never stored exits non-zero, which is how the test sees that the
        // refused value did not reach the store. All rows share the key Bar, so one stored value
        // would fail the rows after it as well.
        EXPECT_NE(RunStuntway({"--data-dir", d, "prefs", "get", "Bar"}).exitCode, 0)
            << "stored " << c.value;
    }
    // The exact match also proves that Foo kept its value and its type through the refused sets.
    auto list = RunStuntway({"--data-dir", d, "prefs", "list"});
    EXPECT_EQ(list.out, "Foo int 3\n");
    EXPECT_EQ(RunStuntway({"--data-dir", d, "prefs", "reset"}).exitCode, 0);
    EXPECT_EQ(RunStuntway({"--data-dir", d, "prefs", "list"}).out, "");
}

TEST(StuntwayCli, AFailingScriptLineExitsOneNamingTheLine) {
    TempDir dir;
    const std::string script = (dir.path() / "bad.script").string();
    // The comment line counts: the expect is the third line of the file, so the message must say
    // 3. After 0.1 seconds the game is still in Boot, which is the scene the message reports as
    // found.
    WriteFile(script, "# setup\nwait 0.1\nexpect scene Nowhere\nwait 1\n");
    auto r = RunStuntway({"--headless", "--script", script, "--data-dir", dir.str()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("bad.script:3: expect scene Nowhere: expected scene Nowhere, found Boot"),
              std::string::npos)
        << r.err;
}

TEST(StuntwayCli, ACorruptStoreIsMovedAsideAndTheGameStartsFresh) {
    TempDir data;
    // Plain text has no SQLite file header, so the store fails as a database while the file itself
    // can be read without trouble.
    WriteFile((data.path() / "prefs.db").string(), "this is not a database, just bytes");
    auto r = RunStuntway({"--headless", "--seconds", "0.1", "--trace", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    bool movedAside = false;
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        // Only the start of the name is compared, because a suffix follows the dash.
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) movedAside = true;
    }
    EXPECT_TRUE(movedAside);
    // Both streams are joined, so the message may go to either one.
    EXPECT_NE((r.out + r.err).find("prefs.db"), std::string::npos) << "the error names the file";
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

TEST(StuntwayCli, CommonOptionsWorkAfterTheSubCommandToo) {
    test::TempDir data;
    EXPECT_EQ(
        test::RunStuntway({"prefs", "set", "Foo", "int", "7", "--data-dir", data.str()}).exitCode,
        0);
    // Reading the value back with the option in front proves that the trailing one was obeyed and
    // not just accepted: had it been ignored, the 7 would have landed in another folder.
    EXPECT_EQ(test::RunStuntway({"--data-dir", data.str(), "prefs", "get", "Foo"}).out, "7\n");
}

TEST(StuntwayCli, HelpListsEveryCommandAndAWordNamingOneIsNotTakenForIt) {
    const auto help = test::RunStuntway({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command :
         {"prefs", "play", "levels", "ads", "analytics", "notifications", "sandbox", "settings"}) {
        // The two leading spaces tie the match to an indented entry, so a mention of the word in
        // running text after a single space does not count.
        EXPECT_NE(help.out.find(std::string("  ") + command), std::string::npos) << command << "\n"
                                                                                 << help.out;
    }
    EXPECT_NE(test::RunStuntway({"play", "--help"}).out.find("--max-seconds"), std::string::npos);
    // "levels" and "play" here are a key and a value, not the commands of those names.
    test::TempDir data;
    EXPECT_EQ(
        test::RunStuntway({"--data-dir", data.str(), "prefs", "set", "levels", "string", "play"})
            .exitCode,
        0);
    EXPECT_EQ(test::RunStuntway({"--data-dir", data.str(), "prefs", "get", "levels"}).out,
              "play\n");
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// One refused command line and the answer it must get. Rows are filled by position, so the order
// of the fields matters.
struct HostileRun {
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // on stderr
};

// Rows run in order, and those naming the same data folder share its store, so an earlier row
// could affect a later one. The checks are not fatal: one bad row does not hide the rest.
void ExpectEach(const std::vector<HostileRun>& runs) {
    for (const auto& run : runs) {
        const auto r = test::RunStuntway(run.args);
        // The joined arguments serve only the failure message, to tell which row went wrong.
        std::string line;
        for (const auto& a : run.args) line += a + " ";
        EXPECT_EQ(r.exitCode, run.exitCode) << line << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(run.says), std::string::npos) << line << "\n" << r.err;
    }
}

// Requests that used to play as a timeout, run one frame, or store a selection that broke
// every later run: each now ends at once with the reason, and nothing is stored.
TEST(StuntwayCli, RequestsForContentOrTimeThatCannotBeEndWithTheReason) {
    test::TempDir dir;
    const std::string d = dir.str();
    const std::string script = (dir.path() / "bad.script").string();
    // Each call overwrites the same script file and returns the arguments to run it. The file is
    // written while the list of rows is being built, so two calls in one list would both run the
    // last text; each therefore gets an ExpectEach of its own.
    auto scriptRun = [&](const std::string& text) {
        test::WriteFile(script, text);
        return std::vector<std::string>{"--headless", "--script", script, "--data-dir", d};
    };
    // Levels 0 and 51 sit just outside the range. Vehicle N is read from file N+1, so 11 passes
    // the range 0..12 and fails on the missing 12.json, while 99 is stopped by the range. A nan
    // needs its own row because every ordered comparison with it is false, so a plain "too large"
    // test would let it through.
    ExpectEach({
        {{"play", "--level", "0", "--headless", "--data-dir", d}, 2, "--level 0: expected 1..50"},
        {{"play", "--level", "51", "--headless", "--data-dir", d}, 2, "expected 1..50"},
        {{"play", "--level", "1", "--vehicle", "11", "--headless", "--data-dir", d},
         2,
         "vehicles/12.json: no such file"},
        {{"play", "--level", "1", "--vehicle", "99", "--headless", "--data-dir", d},
         2,
         "--vehicle 99: expected 0..12"},
        {{"play", "--level", "1", "--camera", "low", "--headless", "--data-dir", d},
         105,
         "--camera: low not in {near,far,high}"},
        {{"--headless", "--seconds", "nan", "--data-dir", d}, 105, "a span to run must be"},
        {{"--headless", "--seconds", "1e300", "--data-dir", d}, 105, "got 1e+300"},
        {{"--headless", "--frame-dt", "1e18", "--data-dir", d}, 105, "a frame time must be"},
    });
    // A FIFO with no writer, given as the script or the settings file, would block for ever.
    const std::string fifo = (dir.path() / "fifo").string();
    // The owner may read and write the FIFO, so the refusal has to come from the kind of file and
    // not from its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectEach({
        {{"--headless", "--script", fifo, "--data-dir", d}, 1, "fifo: refused: a FIFO"},
        {{"--headless", "--seconds", "1", "--config", fifo, "--data-dir", d},
         1,
         "fifo: refused: a FIFO"},
    });
    // The limit of 604800 seconds is seven days, 7 times 86400.
    ExpectEach({{scriptRun("wait 1e300\n"), 1, "SECONDS must be from 0 to 604800"}});
    ExpectEach({{scriptRun("timescale 1e18\nframes 1\n"), 1, "SCALE must be from 0 to 100"}});
    ExpectEach({{scriptRun("frames 999999999999\n"), 1, "N must be from 0 to"}});
    // This must stay ahead of the set below, since it relies on the key still being absent after
    // all the refused plays above.
    EXPECT_NE(test::RunStuntway({"--data-dir", d, "prefs", "get", "Vehcicle"}).exitCode, 0)
        << "a vehicle that does not exist was stored";
    // A selection an older build did store: a plain `play` says so instead of timing out.
    ASSERT_EQ(
        test::RunStuntway({"--data-dir", d, "prefs", "set", "Vehcicle", "int", "12"}).exitCode, 0);
    // Without --vehicle, play falls back on the stored selection, so the message has to blame the
    // store and not an option.
    ExpectEach(
        {{{"play", "--level", "1", "--headless", "--data-dir", d}, 2, "the stored vehicle 12: "}});
}

// A level the game would refuse: `play` says which file, where in it and what it found.
TEST(StuntwayCli, PlayOfARefusedLevelOrVehicleExitsTwoNamingTheFileAndThePlace) {
    test::TempDir dir;
    const auto content = dir.path() / "data";
    // The edits below break the content, so they are made in a copy and the source tree that other
    // tests read stays as it is.
    std::filesystem::copy(std::string(STUNTWAY_SOURCE_DIR) + "/data", content,
                          std::filesystem::copy_options::recursive);
    const auto level = content / "levels" / "world01" / "level02.json";
    const auto vehicle = content / "vehicles" / "2.json";
    // Reads the JSON file, lets the caller change the document in memory and writes it back over
    // the same path.
    auto edit = [](const std::filesystem::path& file, const auto& change) {
        std::ifstream in(file);
        nlohmann::json doc = nlohmann::json::parse(in);
        change(doc);
        test::WriteFile(file.string(), doc.dump(1));
    };
    edit(vehicle, [](nlohmann::json& doc) {
        auto& components = doc["components"];
        for (auto it = components.begin(); it != components.end(); ++it) {
            if ((*it)["type"] == "VehicleController") {
                // Erasing invalidates the iterator, so the loop has to stop here. The file stays
                // valid JSON, which means the refusal below comes from the check of its components
                // and not from the parser.
                components.erase(it);
                break;
            }
        }
    });
    std::filesystem::remove(content / "levels" / "world01" / "level05.json");
    ::setenv("STUNTWAY_DATA", content.c_str(), 1);
    const std::string d = (dir.path() / "player").string();
    // STUNTWAY_DATA now points at the edited copy and stays set until the end of the test. The
    // checks from here on are not fatal, since an early return would skip the unset and leave
    // later tests reading this copy. Vehicle 1 is the edited 2.json.
    ExpectEach({
        {{"play", "--level", "1", "--vehicle", "1", "--headless", "--data-dir", d},
         2,
         "2.json: components: a vehicle's root needs a VehicleController"},
        {{"play", "--level", "5", "--headless", "--data-dir", d}, 2, "level05.json: no such file"},
    });
    // One speed too many for the points of the second component, which has index 1, the same index
    // the message must give.
    edit(level, [](nlohmann::json& doc) { doc["components"][1]["speeds"].push_back(1); });
    ExpectEach({
        {{"play", "--level", "2", "--headless", "--data-dir", d},
         2,
         "level02.json: components[1].speeds: expected one speed per point"},
    });
    // A world's other levels are read only when they are played: a broken or missing
    // neighbour does not keep a sound level from being played.
    for (const char* level : {"1", "6"}) {
        // Levels 1 and 6 share world 1 with the broken level 2 and the missing level 5. A run of
        // 0.02 seconds is too short to finish, so success is not asked for, only that the exit is
        // not the 2 of refused content and that a result was printed.
        const auto r = test::RunStuntway({"play", "--level", level, "--vehicle", "0", "--headless",
                                          "--max-seconds", "0.02", "--data-dir", d});
        EXPECT_NE(r.exitCode, 2) << "level " << level << "\n" << r.err;
        // The space after the number keeps level=1 from matching level=10.
        EXPECT_NE(r.out.find(std::string("result level=") + level + " "), std::string::npos)
            << "level " << level << "\n"
            << r.out << r.err;
    }
    ::unsetenv("STUNTWAY_DATA");
}

TEST(StuntwayCli, ABalanceNearTheIntMaximumIsCappedNotWrappedWhenALevelPays) {
    test::TempDir data;
    const std::string d = data.str();
    // The start is 7 below the 32-bit maximum of 2147483647, so a plain addition of any larger
    // payout would overflow.
    ASSERT_EQ(
        test::RunStuntway({"--data-dir", d, "prefs", "set", "TotalCoins", "int", "2147483640"})
            .exitCode,
        0);
    const auto r =
        test::RunStuntway({"play", "--level", "1", "--autopilot", "--headless", "--data-dir", d});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("outcome=complete"), std::string::npos) << r.out;
    // The cap lies below the starting balance, so the balance ends lower than it began. The
    // trailing space rules out a longer number that starts with the same nines.
    EXPECT_NE(r.out.find("balance=999999999 "), std::string::npos) << r.out;
    EXPECT_EQ(test::RunStuntway({"--data-dir", d, "prefs", "get", "TotalCoins"}).out,
              "999999999\n");
}

TEST(StuntwayCli, ARefusedSetExitsNonZeroAndTheGameStillStartsOnTheStoredValues) {
    test::TempDir data;
    const std::string d = data.str();
    ASSERT_EQ(test::RunStuntway({"--data-dir", d, "prefs", "set", "Help", "int", "1"}).exitCode, 0);
    // The game leaves the WAL at close; another program's last connection folds it back.
    const std::string prefs = (data.path() / "prefs.db").string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &other), SQLITE_OK);
    // Opening a database does not yet read it; the query makes this connection really use the
    // file, so that closing it as the last one folds the log back and deletes it.
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The next step needs this name free: a log file left here would make creating the directory
    // fail.
    ASSERT_FALSE(std::filesystem::exists(prefs + "-wal"));
    // What a read-only folder does to SQLite, in a form root cannot override.
    std::filesystem::create_directory(data.path() / "prefs.db-wal");
    // The directory in place of the log stays to the end of the test, so the get and the game run
    // below face the same store that cannot be written.
    ExpectEach({{{"--data-dir", d, "prefs", "set", "Help", "int", "0"}, 1, "nothing stored"}});
    const auto get = test::RunStuntway({"--data-dir", d, "prefs", "get", "Help"});
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "1\n");
    const auto game =
        test::RunStuntway({"--headless", "--seconds", "1", "--trace", "--data-dir", d});
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.err.find("can only be read"), std::string::npos) << game.err;
    // Trace lines of stored values carry the word between spaces, as in "t=0.50 pref Coins=100".
    EXPECT_EQ(game.out.find(" pref "), std::string::npos) << "a refused set was traced as stored";
    // A store that cannot be written is not a damaged one: moving it aside, as for a corrupt file,
    // would lose the player's values.
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    }
}

TEST(StuntwayCli, TestModeComesFromTheConfigFileAndALinkedLogIsNotFollowed) {
    test::TempDir data;
    const std::string d = data.str();
    const std::string config = (data.path() / "qa.json").string();
    const auto victim = data.path() / "victim.txt";
    test::WriteFile(victim.string(), "untouched");
    // The link is in place before the first run, so no run here finds the log name free.
    std::filesystem::create_symlink(victim, data.path() / "stuntway.log");

    test::WriteFile(config, "{\"testMode\": \"yes\"}");
    ExpectEach({{{"--headless", "--seconds", "1", "--config", config, "--data-dir", d},
                 1,
                 "qa.json: testMode: expected true or false, got \"yes\""}});

    // The leading comment line is part of the test: the settings file must be accepted with it.
    test::WriteFile(config, "// QA build\n{\"testMode\": true}");
    const auto r =
        test::RunStuntway({"--headless", "--seconds", "6", "--config", config, "--data-dir", d});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The refused log is reported but does not stop the game, which still exits with 0.
    EXPECT_NE(r.err.find("stuntway.log: refused: a symbolic link"), std::string::npos) << r.err;
    // The test never sets this key or WorldCount itself, so their values can only come from the
    // run in test mode.
    EXPECT_EQ(test::RunStuntway({"--data-dir", d, "prefs", "get", "100000000000000"}).out,
              "1111111111111\n");
    EXPECT_EQ(test::RunStuntway({"--data-dir", d, "prefs", "get", "WorldCount"}).out, "4\n");
    std::ifstream in(victim);
    // The full content is compared, so both a line appended through the link and a truncated file
    // would be noticed.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "untouched");
}

}  // namespace
}  // namespace sw
