/*
 * Checks that reminders survive in a JSON file between runs and fall due by a clock the test moves
 * by hand. Schedule, CancelAll, ReplaceAll and TakeDue each change the pending set and its file,
 * so a new scheduler on the same path sees the result. The tests therefore create a second
 * scheduler, or read the file directly, rather than trust the one that made the change. A file
 * that cannot be read is set aside with a logged error and the set starts empty.
 */
#include "platform/services/notification_scheduler.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/expect_errors.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

struct ReminderScheduler : ::testing::Test {
    test::TempDir dir;
    LocalClock clock;
    std::string path() const { return (std::filesystem::path(dir.path()) / "n.json").string(); }

    // All due times count from this moment, 24 December 2026 at 20:00.
    void SetUp() override { clock.Set(DateTime::FromCivil(2026, 12, 24, 20, 0)); }

    // Fills in many fields with recognizable values, so that one lost on the way through the file
    // shows; exactTiming keeps its default.
    static LocalNotification Reminder(int id, double hours, const std::string& message) {
        LocalNotification n;
        n.id = id;
        n.delaySeconds = hours * 3600.0;
        n.title = "Stuntway";
        n.message = message;
        n.ticker = "Ticker";
        n.vibrationPatternMs = {500, 500, 500, 500, 500, 500};
        n.lightColor = {1, 0, 0, 1};
        n.smallIcon = "icon_bell";
        n.smallIconColor = {0, 0.5f, 0};
        n.largeIcon = "app_icon";
        n.importance = NotificationImportance::Max;
        n.callbackData = "General";
        return n;
    }
};

TEST_F(ReminderScheduler, RemindersOutliveTheProgramWithEveryParameterAndFallDueOnTheLocalClock) {
    {
        FileNotificationScheduler first(path(), clock);
        // The later reminder is scheduled first, so the order found below comes from the due time
        // and not from the order of the calls.
        ASSERT_TRUE(first.Schedule(Reminder(7, 48, " two days")));
        ASSERT_TRUE(first.Schedule(Reminder(3, 24, " one day")));
    }
    FileNotificationScheduler again(path(), clock);
    const auto pending = again.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].message, " one day");  // soonest first
    const LocalNotification& n = pending[1];
    const LocalNotification want = Reminder(7, 48, " two days");
    EXPECT_EQ(n.id, 7);
    // 48 hours after 24 December 20:00.
    EXPECT_EQ(n.fireAt.ToIsoString(), "2026-12-26T20:00:00");
    EXPECT_EQ(n.vibrationPatternMs, want.vibrationPatternMs);
    EXPECT_EQ(n.lightColor, want.lightColor);
    EXPECT_EQ(n.smallIconColor, want.smallIconColor);
    EXPECT_EQ(n.importance, NotificationImportance::Max);
    EXPECT_EQ(n.callbackData, "General");
    EXPECT_FALSE(n.exactTiming);

    EXPECT_TRUE(again.TakeDue().empty());
    // 30 hours lies between the two delays of 24 and 48, so just one reminder is due.
    clock.Advance(30 * 3600.0);
    const auto due = again.TakeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].message, " one day");
    EXPECT_TRUE(again.TakeDue().empty()) << "a due reminder is handed out once";
    // Taking a due reminder also removes it from the file: a fresh scheduler finds just the
    // 48-hour one.
    EXPECT_EQ(FileNotificationScheduler(path(), clock).Pending().size(), 1u);
}

TEST_F(ReminderScheduler, CancelAllLeavesNothingForTheNextStart) {
    FileNotificationScheduler s(path(), clock);
    s.Schedule(Reminder(1, 24, " a"));
    s.CancelAll();
    s.Schedule(Reminder(2, 72, " b"));
    // Reads the file without a scheduler, so this shows what was stored and not what `s` holds in
    // memory.
    const auto kept = FileNotificationScheduler::ReadFile(path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, 2);
}

// Replacing the set in one go keeps what cancelling and scheduling one by one keeps, in
// the same order and up to the same cap, and leaves the same file for the next start.
TEST_F(ReminderScheduler, ReplacingTheWholeSetKeepsWhatOneByOneWould) {
    const std::string byOne = (std::filesystem::path(dir.path()) / "one.json").string();
    std::vector<LocalNotification> week;
    // Two more than the cap, in scrambled order: (i * 7) % 11 + 1 gives 1, 8, 4, 11 days for i = 0
    // to 3, so sorting and dropping both have work to do.
    for (int i = 0; i < static_cast<int>(FileNotificationScheduler::kMaxPending) + 2; ++i)
        week.push_back(Reminder(i, 24.0 * ((i * 7) % 11 + 1), " r" + std::to_string(i)));
    {
        FileNotificationScheduler whole(path(), clock);
        // Due after 5 hours, sooner than anything in `week`, so it would survive the cap if the
        // old set were not dropped.
        whole.Schedule(Reminder(99, 5, " stale"));
        EXPECT_EQ(whole.ReplaceAll(week), FileNotificationScheduler::kMaxPending);
        FileNotificationScheduler single(byOne, clock);
        single.Schedule(Reminder(99, 5, " stale"));
        single.CancelAll();
        for (const LocalNotification& n : week) single.Schedule(n);
    }
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Comparing whole files covers the order and every stored field at once.
    EXPECT_EQ(bytes(path()), bytes(byOne));
    const auto kept = FileNotificationScheduler::ReadFile(path());
    ASSERT_EQ(kept.size(), FileNotificationScheduler::kMaxPending);
    for (const LocalNotification& n : kept) EXPECT_NE(n.id, 99) << "the old set was replaced";
}

TEST_F(ReminderScheduler, AnUnreadableFileIsMovedAsideAndTheRemindersStartEmpty) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Broken JSON is reported by file name, a wrong value by its path inside the file; an empty
    // list is valid and must log nothing.
    const Case cases[] = {{"{not json", "n.json"},
                          {R"({"notifications":[{"id":"x"}]})", "notifications[0].id"},
                          {R"({"notifications":[]} )", nullptr}};
    for (const Case& c : cases) {
        // Clears what the row before moved aside, so the check below sees only this row's file;
        // removing a missing file does nothing.
        std::filesystem::remove(path() + ".unreadable");
        std::ofstream(path()) << c.text;
        if (!c.error) {
            EXPECT_TRUE(FileNotificationScheduler(path(), clock).Pending().empty());
            continue;
        }
        test::ExpectErrors errors(c.error);
        FileNotificationScheduler s(path(), clock);
        EXPECT_TRUE(s.Pending().empty()) << c.text;
        EXPECT_TRUE(std::filesystem::exists(path() + ".unreadable")) << c.text;
    }
}

}  // namespace
}  // namespace sw
