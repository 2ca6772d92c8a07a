// The real binary, as players, scripts and tools run it; each run in a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_EQ(r.out.rfind("t=0.00 scene-loaded Boot 0\n", 0), 0u) << r.out;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
}

// Without a display and without a script, the game shows a newcomer its loop by itself.
TEST(StuntwayCli, TheHeadlessDemoPlaysTheLoopAndSaysWhatHappens) {
    TempDir data;
    auto r = RunStuntway({"--headless", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    std::size_t at = 0;
    // In this order: the menu, the first Play into level 1, its result, home, the garage,
    // the level map, level 2 from its button, its result, home again.
    for (const char* line :
         {"scene Scn_Menu_Updated", "menu page: home", "press PlayBtn", "scene World01",
          "result: level 1 complete", "press LC_Home", "menu page: home", "menu page: garage",
          "menu page: world and level selection", "press Level2Pic", "result: level 2 complete",
          "the demo is over"}) {
        const std::size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos)
            << "missing \"" << line << "\" after offset " << at << ":\n"
            << r.out;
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
        std::filesystem::create_directories(dir.path() / sub);
        return RunStuntway({"--headless", "--trace", "--script", script, "--data-dir",
                            (dir.path() / sub).string()});
    };
    auto a = run("a");
    auto b = run("b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("t=0.50 pref Coins=100\n"), std::string::npos) << a.out;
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
    const Case bad[] = {
        {"int", "3.5"}, {"int", "99999999999"}, {"float", "fast"}, {"float", "inf"}, {"bool", "1"}};
    for (const auto& c : bad) {
        auto r = RunStuntway({"--data-dir", d, "prefs", "set", "Bar", c.type, c.value});
        EXPECT_NE(r.exitCode, 0) << c.type << " " << c.value;
        EXPECT_NE(r.err.find("Bar"), std::string::npos) << r.err;
        EXPECT_NE(RunStuntway({"--data-dir", d, "prefs", "get", "Bar"}).exitCode, 0)
            << "stored " << c.value;
    }
    auto list = RunStuntway({"--data-dir", d, "prefs", "list"});
    EXPECT_EQ(list.out, "Foo int 3\n");
    EXPECT_EQ(RunStuntway({"--data-dir", d, "prefs", "reset"}).exitCode, 0);
    EXPECT_EQ(RunStuntway({"--data-dir", d, "prefs", "list"}).out, "");
}

TEST(StuntwayCli, AFailingScriptLineExitsOneNamingTheLine) {
    TempDir dir;
    const std::string script = (dir.path() / "bad.script").string();
    WriteFile(script, "# setup\nwait 0.1\nexpect scene Nowhere\nwait 1\n");
    auto r = RunStuntway({"--headless", "--script", script, "--data-dir", dir.str()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("bad.script:3: expect scene Nowhere: expected scene Nowhere, found Boot"),
              std::string::npos)
        << r.err;
}

TEST(StuntwayCli, ACorruptStoreIsMovedAsideAndTheGameStartsFresh) {
    TempDir data;
    WriteFile((data.path() / "prefs.db").string(), "this is not a database, just bytes");
    auto r = RunStuntway({"--headless", "--seconds", "0.1", "--trace", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    bool movedAside = false;
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) movedAside = true;
    }
    EXPECT_TRUE(movedAside);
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
    EXPECT_EQ(test::RunStuntway({"--data-dir", data.str(), "prefs", "get", "Foo"}).out, "7\n");
}

}  // namespace
}  // namespace sw
