/*
 * Tests the error watch by provoking log errors and catching the test failures they cause.
 * GoogleTest's failure-expecting macros turn each deliberate failure into a pass, and each needs
 * exactly one failure with the given text.
 */
#include "tests/support/expect_errors.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw::test {
namespace {

TEST(ExpectErrors, AnErrorNoScopeExpectsFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(Log::Error("wheel fell off"),
                            "unexpected error logged: wheel fell off");
    // Warnings and information are not faults.
    Log::Warning("tyres are cold");
    Log::Info("engine started");
}

TEST(ExpectErrors, AHookThatThrowsFailsTheTestThatRanIt) {
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("gearbox jammed"); }
    };
    Engine engine;
    engine.CreateObject("car")->AddComponent<Thrower>();
    EXPECT_NONFATAL_FAILURE(engine.Frame(1.0 / 60.0), "gearbox jammed");
}

TEST(ExpectErrors, AScopeTakesWhatItNamesAndNothingElse) {
    ExpectErrors outer("no template");
    {
        ExpectErrors inner({"no vehicle", "no start"});
        Log::Error("level 3: no vehicle \"vehicles/2\"");
        Log::Error("level 3: no start point");
        // Neither inner fragment matches, so the search moves outwards and this error counts for
        // the outer scope alone: two seen inside, one outside.
        Log::Error("level 3: no template 2");  // the outer scope's
        EXPECT_EQ(inner.seen().size(), 2u);
        EXPECT_NONFATAL_FAILURE(Log::Error("level 3: the sky fell"), "the sky fell");
    }
    EXPECT_EQ(outer.seen().size(), 1u);
}

TEST(ExpectErrors, AScopeWhoseErrorNeverCameFailsWhenItCloses) {
    // The scope lives inside the braces so that its destructor runs within the macro. "first" was
    // matched, which leaves a single failure, for "second".
    EXPECT_NONFATAL_FAILURE(
        {
            ExpectErrors expected({"first", "second"});
            Log::Error("the first one");
        },
        "expected an error containing \"second\"");
}

TEST(ExpectErrors, ErrorsFromWorkerThreadsCountToo) {
    ExpectErrors expected("render failed");
    std::thread worker([] { Log::Error("clip render failed"); });
    // Joining first guarantees that the error is recorded before it is counted.
    worker.join();
    EXPECT_EQ(expected.seen().size(), 1u);
    // The plain macro catches only failures raised on the calling thread; this one also catches
    // those from the worker.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        {
            std::thread other([] { Log::Error("download failed"); });
            other.join();
        },
        "download failed");
}

}  // namespace
}  // namespace sw::test
