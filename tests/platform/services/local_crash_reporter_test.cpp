/*
 * Crashes forked child processes on purpose and checks, from the parent, how each child ended and
 * what report it left behind. CrashInChild sets the signal actions, creates a reporter, fills the
 * log and then crashes; the parent gets the wait status and reads the report files from the folder
 * both know. Two further tests use reporters in the test process itself: one plays the starts that
 * follow a crash, the other compares the SIGSEGV action before, during and after collection.
 */
#include "platform/services/local_crash_reporter.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

// A file that cannot be opened gives an empty string, so the text checks on it fail and show
// nothing found.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts only .txt files, in no set order, so callers check that there is exactly one before they
// use the first. The folder has to exist: the iterator throws otherwise.
std::vector<std::string> Reports(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") found.push_back(entry.path().string());
    }
    return found;
}

// Uses _exit, which may be called in a signal handler and runs none of the exit handlers the child
// inherited from the test program.
void ExitSeven(int) {
    ::_exit(7);
}

// Runs `crash` in a child with a reporter switched on over the default actions (or, with
// `chained`, over a handler of its own that exits 7); returns the child's wait status.
int CrashInChild(const std::string& folder, const std::function<void()>& crash,
                 bool chained = false) {
    // The child must not return from this function, or a second copy of the test run would carry
    // on; it ends by the crash or by _exit.
    const pid_t child = ::fork();
    if (child == 0) {
        // A sanitizer's own handlers would otherwise be the ones the report hands on to.
        for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
            ::signal(signal, chained ? &ExitSeven : SIG_DFL);
        Log::SetStderrEnabled(false);
        LocalCrashReporter reporter({.directory = folder, .version = "9.8.7-test"});
        // Enough numbered lines to overflow the ring, so a test can tell that the early ones were
        // dropped.
        for (int i = 1; i <= 60; ++i) Log::Info("step " + std::to_string(i) + " of the run");
        Log::Warning("last words before the crash");
        // Switched on after the logging: the report has to hold lines written before collection
        // began.
        reporter.SetCollectionEnabled(true);
        crash();
        ::_exit(0);  // not reached when the crash works
    }
    // Holds either an exit code or a signal number, so callers ask WIFSIGNALED or WIFEXITED before
    // they take the value out.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

struct CrashCase {
    const char* name;
    int signal;
    std::function<void()> crash;
};

TEST(LocalCrashReporter, AFatalSignalWritesAReportAndStillEndsTheProcessBySignal) {
    // The signals arrive by different ways: raise aims at the calling thread, kill at the whole
    // process, and abort raises SIGABRT itself.
    const CrashCase cases[] = {
        {"SIGSEGV", SIGSEGV, [] { ::raise(SIGSEGV); }},
        {"SIGABRT", SIGABRT, [] { std::abort(); }},
        {"SIGFPE", SIGFPE, [] { ::kill(::getpid(), SIGFPE); }},
        {"SIGBUS", SIGBUS, [] { ::raise(SIGBUS); }},
        {"SIGILL", SIGILL, [] { ::raise(SIGILL); }},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string folder = dir.File("crashes");
        const int status = CrashInChild(folder, c.crash);
        // Had the handler swallowed the signal, the child would have gone on to _exit(0) and
        // failed here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const auto reports = Reports(folder);
        ASSERT_EQ(reports.size(), 1u);
        const std::string report = Read(reports[0]);
        EXPECT_NE(report.find("version: 9.8.7-test\n"), std::string::npos) << report;
        EXPECT_NE(report.find("signal: " + std::to_string(c.signal) + " (" + c.name + ")"),
                  std::string::npos)
            << report;
        // backtrace_symbols_fd writes one "binary(symbol+offset) [address]" line per frame.
        const auto trace = report.find("backtrace:\n");
        const auto lines = report.find("last log lines:\n");
        ASSERT_NE(trace, std::string::npos);
        ASSERT_NE(lines, std::string::npos);
        // Looks only between the two headings, so an address in a log line cannot pass for a stack
        // frame.
        EXPECT_NE(report.substr(trace, lines - trace).find("[0x"), std::string::npos) << report;
        // The ring keeps the latest lines, oldest first, and lets the early ones go.
        const std::string tail = report.substr(lines);
        EXPECT_NE(tail.find("[warning] last words before the crash\n"), std::string::npos) << tail;
        // A missing "step 60" gives npos, the largest value, so this fails for an absent line as
        // well as for a wrong order.
        EXPECT_LT(tail.find("step 60 of"), tail.find("last words"));
        // The " of" after the number keeps "step 10 of" to "step 19 of" from matching.
        EXPECT_EQ(tail.find("step 1 of"), std::string::npos) << tail;
    }
}

TEST(LocalCrashReporter, TheHandlerThatWasThereBeforeTakesTheSignalAfterTheReport) {
    test::TempDir dir;
    const std::string folder = dir.File("crashes");
    // With `chained` the earlier handler is ExitSeven, so exit code 7 shows that it ran, and the
    // report that the reporter wrote first.
    const int status = CrashInChild(
        folder, [] { ::raise(SIGSEGV); }, true);
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);
    ASSERT_EQ(Reports(folder).size(), 1u);
    EXPECT_NE(Read(Reports(folder)[0]).find("(SIGSEGV)"), std::string::npos);
}

TEST(LocalCrashReporter, TheNextStartSaysOnceThatTheLastRunCrashedAndWhere) {
    test::TempDir dir;
    const std::string folder = dir.File("crashes");
    ASSERT_TRUE(WIFSIGNALED(CrashInChild(folder, [] { ::raise(SIGSEGV); })));
    const auto reports = Reports(folder);
    ASSERT_EQ(reports.size(), 1u);

    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    {
        // Collection stays off here: creating the reporter is enough to find the crash and warn
        // about it.
        LocalCrashReporter next({.directory = folder, .version = "1"});
        EXPECT_EQ(next.previousCrash(), reports[0]);
    }
    {
        // The report was already announced by the start before, so this one has no previous crash
        // to name and adds no second warning.
        LocalCrashReporter later({.directory = folder, .version = "1"});
        EXPECT_EQ(later.previousCrash(), "");
    }
    Log::RemoveListener(listener);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("crashed"), std::string::npos);
    EXPECT_NE(warnings[0].find(reports[0]), std::string::npos);
}

TEST(LocalCrashReporter, SwitchedOffItLeavesTheSignalsAsTheyWere) {
    test::TempDir dir;
    // A null new action makes sigaction only read the current one.
    struct sigaction before = {};
    ::sigaction(SIGSEGV, nullptr, &before);
    {
        LocalCrashReporter reporter({.directory = dir.File("crashes"), .version = "1"});
        reporter.SetCollectionEnabled(true);
        struct sigaction during = {};
        ::sigaction(SIGSEGV, nullptr, &during);
        EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
        reporter.SetCollectionEnabled(false);
        struct sigaction after = {};
        ::sigaction(SIGSEGV, nullptr, &after);
        EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
        // Left switched on, so that this time the destructor has to put the old action back.
        reporter.SetCollectionEnabled(true);
    }
    struct sigaction gone = {};
    ::sigaction(SIGSEGV, nullptr, &gone);
    EXPECT_EQ(gone.sa_sigaction, before.sa_sigaction);
}

}  // namespace
}  // namespace sw
