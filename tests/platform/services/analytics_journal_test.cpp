#include "platform/services/analytics_journal.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_wal.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

std::vector<std::string> Names(const std::vector<JournalEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.event.name);
    return names;
}

TEST(AnalyticsJournal, KeepsEveryFieldAcrossReopeningAndRemovesOnlyWhatWasAccepted) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.db");
    std::vector<std::int64_t> ids;
    {
        AnalyticsJournal journal(path);
        ids.push_back(journal.Append({"Funnel_Play", "Scene1", "Play"}, 100.25));
        // Empty texts and text that is not plain ASCII are kept as they were given.
        ids.push_back(journal.Append({"Interstitial_Show", "", ""}, 101.0));
        ids.push_back(journal.Append(
            {"lastfailedAt", "checpoint", "Level_3_pos_(1.0, -2.5, 0.0)\xc3\xa9"}, 102.0));
    }
    AnalyticsJournal journal(path);
    const auto entries = journal.Oldest();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, ids[0]);
    EXPECT_DOUBLE_EQ(entries[0].time, 100.25);
    EXPECT_EQ(entries[0].event.parameter, "Scene1");
    EXPECT_EQ(entries[1].event.value, "");
    EXPECT_EQ(entries[2].event.value, "Level_3_pos_(1.0, -2.5, 0.0)\xc3\xa9");
    EXPECT_EQ(Names(journal.Oldest(2)),
              (std::vector<std::string>{"Funnel_Play", "Interstitial_Show"}));

    // The middle one was accepted; an id already gone is ignored.
    journal.Remove({ids[1], 999});
    EXPECT_EQ(Names(journal.Oldest()), (std::vector<std::string>{"Funnel_Play", "lastfailedAt"}));
    // Ids are never reused, so a late acceptance cannot remove a newer event.
    EXPECT_GT(journal.Append({"after", "", ""}, 103.0), ids[2]);
}

// The journal's WAL stays at close, but not without bound: the next open reads it whole.
TEST(AnalyticsJournal, TheCloseFoldsBackAWalThatHasGrownAndKeepsEveryEvent) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.db");
    const auto walSize = [&path] {
        std::error_code error;
        const auto size = std::filesystem::file_size(path + "-wal", error);
        return error ? ~std::uintmax_t{0} : size;
    };
    {
        AnalyticsJournal journal(path);
        journal.Append({"Funnel_Play", "Scene1", "Play"}, 1.0);
    }
    EXPECT_GT(walSize(), 0u) << "a short session's WAL is folded back at once";
    EXPECT_LE(walSize(), kWalKeptAtClose);
    {
        AnalyticsJournal journal(path);
        // One commit, at least one page of the WAL, per event.
        for (int i = 0; i < 150; ++i) journal.Append({"Level_Start", "Level", std::to_string(i)}, i);
    }
    EXPECT_EQ(walSize(), 0u);
    AnalyticsJournal journal(path);
    EXPECT_EQ(journal.Count(), 151u);
    EXPECT_EQ(journal.Oldest().back().event.value, "149");
}

TEST(AnalyticsJournal, DropsTheOldestPastTheCapAndCountsThem) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.db");
    {
        AnalyticsJournal journal(path, {.maxEvents = 3});
        for (int i = 1; i <= 5; ++i) journal.Append({"e" + std::to_string(i), "", ""}, i);
        EXPECT_EQ(journal.Count(), 3u);
        EXPECT_EQ(journal.Dropped(), 2);
    }
    AnalyticsJournal journal(path, {.maxEvents = 3});
    journal.Append({"e6", "", ""}, 6);
    EXPECT_EQ(Names(journal.Oldest()), (std::vector<std::string>{"e4", "e5", "e6"}));
    EXPECT_EQ(journal.Dropped(), 3);
}

TEST(AnalyticsJournal, AFileThatIsNotAJournalIsMovedAsideAndAFreshOneStarted) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.db");
    std::ofstream(path) << std::string(4096, 'x');
    test::ExpectErrors expected("not an analytics journal");
    AnalyticsJournal journal(path);
    journal.Append({"e", "", ""}, 1);
    EXPECT_EQ(journal.Count(), 1u);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        aside += entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

// A child appends events and reports each one through a pipe once Append has returned;
// the parent kills it with SIGKILL partway. Every reported event must be in the journal.
TEST(AnalyticsJournal, NoAcceptedEventIsLostWhenTheProcessIsKilled) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.db");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        AnalyticsJournal journal(path);
        for (int i = 0;; ++i) {
            const std::int64_t id = journal.Append({"event", "n", std::to_string(i)}, i);
            if (::write(pipeFds[1], &id, sizeof id) != sizeof id) ::_exit(3);
        }
    }
    ::close(pipeFds[1]);
    std::vector<std::int64_t> reported;
    std::int64_t id = 0;
    while (reported.size() < 200 && ::read(pipeFds[0], &id, sizeof id) == sizeof id)
        reported.push_back(id);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Whatever the child confirmed after the parent stopped counting is also in the pipe.
    while (::read(pipeFds[0], &id, sizeof id) == sizeof id) reported.push_back(id);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(reported.size(), 200u);

    AnalyticsJournal journal(path);
    const auto entries = journal.Oldest();
    ASSERT_GE(entries.size(), reported.size());
    for (std::size_t i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(entries[i].id, reported[i]);
        EXPECT_EQ(entries[i].event.value, std::to_string(i));
    }
}

}  // namespace
}  // namespace sw
