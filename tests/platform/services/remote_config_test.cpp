/*
 * Runs the file-backed remote configuration against real temporary files, and checks how the
 * scripted one reads its option text. FetchAsync starts work whose result waits in the engine's
 * main-thread queue, a Frame delivers the callback, and Activate then makes the fetched values
 * visible to GetString and GetBool. The tests call them in that order. Where a single Frame has to
 * be enough, a settle timeout lets that frame wait for the worker.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/engine.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "platform/services/local_remote_config.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

TEST(LocalRemoteConfig, ReadsTextMembersAsTheyAreAndOthersAsJsonText) {
    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(LocalRemoteConfig::ParseDocument(
        R"({"Rate_InLevels": "3_8_15", "Flag": true, "Banner_Ads": {"Menu": true}, "N": 2})",
        values, error));
    EXPECT_EQ(values["Rate_InLevels"], "3_8_15");
    EXPECT_EQ(values["Flag"], "true");
    // The nested object is written out again as JSON, not copied from the source text, so the
    // space after the colon in the input is gone.
    EXPECT_EQ(values["Banner_Ads"], R"({"Menu":true})");
    EXPECT_EQ(values["N"], "2");
}

TEST(LocalRemoteConfig, FetchedValuesShowOnlyAfterActivation) {
    test::TempDir dir;
    const std::string file = (dir.path() / "remote.json").string();
    test::WriteFile(file, R"({"Menu_CrossPromotion_Ad": "TRUE", "Off": "0"})");
    Engine engine;
    engine.mainThread().SetSettleTimeout(5.0);
    LocalRemoteConfig config(engine.mainThread(), {.url = "file://" + file});
    bool done = false;
    config.FetchAsync(0.0, [&] { done = true; });
    engine.Frame(1.0 / 60.0);
    ASSERT_TRUE(done);
    EXPECT_EQ(config.lastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_EQ(config.GetString("Menu_CrossPromotion_Ad"), "") << "not active yet";
    EXPECT_TRUE(config.Activate());
    // The text "TRUE" counts as true whatever its letter case, while "0" and a name that is not
    // there both read as false.
    EXPECT_TRUE(config.GetBool("Menu_CrossPromotion_Ad"));
    EXPECT_FALSE(config.GetBool("Off"));
    EXPECT_FALSE(config.GetBool("Missing"));
    // The result of Activate tells whether it brought in anything new. There was no fetch since
    // the last call, so it is false here.
    EXPECT_FALSE(config.Activate()) << "nothing new";
}

TEST(LocalRemoteConfig, EveryCallbackArrivesOnTheMainThreadThroughTheQueue) {
    test::TempDir dir;
    const std::string file = (dir.path() / "remote.json").string();
    test::WriteFile(file, R"({"A": "1"})");
    Engine engine;
    engine.mainThread().SetSettleTimeout(5.0);
    LocalRemoteConfig config(engine.mainThread(), {.url = "file://" + file});
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    config.CheckDependenciesAsync(
        [&](RemoteConfigDependency) { seen.push_back(std::this_thread::get_id()); });
    config.FetchAsync(0.0, [&] { seen.push_back(std::this_thread::get_id()); });
    EXPECT_TRUE(seen.empty()) << "nothing is called back before the next frame";
    engine.Frame(1.0 / 60.0);
    // Comparing the whole vector also proves that each of the two callbacks ran exactly once.
    EXPECT_EQ(seen, (std::vector<std::thread::id>{main, main}));
}

TEST(LocalRemoteConfig, ValuesYoungerThanTheCacheLifetimeAreNotFetchedAgain) {
    test::TempDir dir;
    const std::string file = (dir.path() / "remote.json").string();
    test::WriteFile(file, R"({"Rate": "first"})");
    // The configuration reads this variable through the .now callback, so the test ages the cache
    // by assigning to it. Game time and real time play no part.
    double now = 100.0;
    Engine engine;
    engine.mainThread().SetSettleTimeout(5.0);
    LocalRemoteConfig config(engine.mainThread(),
                             {.url = "file://" + file, .now = [&] { return now; }});
    // One full round of fetch, frame, activation and read. The callback and the Success status are
    // expected even when the cached values are kept, so callers need not tell the two cases apart.
    auto fetch = [&](double cacheSeconds) {
        bool done = false;
        config.FetchAsync(cacheSeconds, [&] { done = true; });
        engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(done);
        EXPECT_EQ(config.lastFetchStatus(), RemoteFetchStatus::Success);
        config.Activate();
        return config.GetString("Rate");
    };
    EXPECT_EQ(fetch(3600.0), "first") << "nothing cached yet";
    test::WriteFile(file, R"({"Rate": "second"})");
    now += 1800.0;
    EXPECT_EQ(fetch(3600.0), "first") << "half an hour old: kept";
    // This fetch happens at 1900 and restarts the age of the cached values, which the last step
    // depends on.
    EXPECT_EQ(fetch(0.0), "second") << "a zero lifetime always asks";
    test::WriteFile(file, R"({"Rate": "third"})");
    // The clock goes from 1900 to 5500, so the age is exactly 3600 seconds. An age equal to the
    // lifetime already counts as expired.
    now += 3600.0;
    EXPECT_EQ(fetch(3600.0), "third") << "older than the lifetime: fetched";
}

TEST(LocalRemoteConfig, AServiceGoneBeforeItsResultIsTakenDropsItQuietly) {
    test::TempDir dir;
    const std::string file = (dir.path() / "remote.json").string();
    test::WriteFile(file, R"({"A": "1"})");
    Engine engine;
    // Declared outside the inner scope so that it is still alive if the callback runs after the
    // service is gone.
    bool called = false;
    {
        LocalRemoteConfig config(engine.mainThread(), {.url = "file://" + file});
        config.FetchAsync(0.0, [&] { called = true; });
        // Wait for the worker's result to sit in the queue (a thread, not game time).
        for (int i = 0; i < 5000 && engine.mainThread().pending() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The wait gives up after 5000 sleeps. Without this check the test could pass merely
        // because no result had arrived yet.
        ASSERT_EQ(engine.mainThread().pending(), 1u);
    }
    EXPECT_EQ(engine.mainThread().workInFlight(), 0) << "a settling frame would wait for it";
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(called);
}

TEST(FakeRemoteConfig, ParsesTheScriptedOutcomes) {
    struct Case {
        const char* text;
        bool ok;
        FakeRemoteConfig::Outcome outcome;
        double at;
    };
    using O = FakeRemoteConfig::Outcome;
    const Case cases[] = {
        {"none", true, O::Unavailable, 0},      {"ok@0.5", true, O::Success, 0.5},
        {"fail@0.2", true, O::Error, 0.2},      {"throttled@1", true, O::Throttled, 1},
        {"pending@0.3", true, O::Pending, 0.3}, {"ok", false, O::Success, 0},
        {"ok@-1", false, O::Success, 0},        {"maybe@1", false, O::Success, 0},
        {"ok@soon", false, O::Success, 0}};
    for (const auto& c : cases) {
        O outcome = O::Success;
        // A start value that no row expects, so an accepted text must really write the time.
        // "none" carries no time and still has to give 0. For refused texts only the return value
        // is compared.
        double at = -5;
        EXPECT_EQ(FakeRemoteConfig::ParseOutcome(c.text, outcome, at), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(outcome, c.outcome) << c.text;
            EXPECT_DOUBLE_EQ(at, c.at) << c.text;
        }
    }
}

TEST(FakeRemoteConfig, ABadRemoteOptionIsRefusedWithAMessage) {
    test::TempDir data;
    auto r = test::RunStuntway(
        {"--headless", "--seconds", "0.1", "--remote", "sometimes", "--data-dir", data.str()});
    EXPECT_NE(r.exitCode, 0);
    // The message has to quote the refused value next to the option's name.
    EXPECT_NE(r.err.find("--remote \"sometimes\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sw
