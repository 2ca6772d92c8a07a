/*
 * Tests which reminders a start of the game leaves pending, and which past ones the menu then
 * shows. Restart() stands for a new launch: it swaps in a fresh scheduler on the same file and
 * builds a new boot object, while the engine, its prefs and its clock carry on. A test therefore
 * sets prefs or moves the clock first, calls Restart(), and reads the result from the scheduler
 * or, after Open(), from the notice panel.
 */
#include "game/menus/notification_handler.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/notification_scheduler.hpp"
#include "tests/game/menus/menu_test_scene.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::game {
namespace {

struct Reminders : test::MenuScene {
    sw::test::TempDir dir;
    std::shared_ptr<FileNotificationScheduler> scheduler;

    void SetUp() override {
        MenuScene::SetUp();
        // A fixed start at 9:00 makes the fire times exact; it must be set before Restart(), which
        // schedules from it.
        engine.localClock().Set(DateTime::FromCivil(2026, 12, 24, 9, 0));
        Restart();
        SeedWelcomedPlayer();
    }
    /// A new start of the game: the platform reads the kept reminders again and the boot's
    /// handler replaces them.
    void Restart() {
        if (GameObject* old = engine.FindIncludingInactive("Boot")) {
            engine.Destroy(old);
            engine.Frame(kFrame);
        }
        scheduler = std::make_shared<FileNotificationScheduler>(dir.File("notifications.json"),
                                                                engine.localClock());
        engine.SetService<NotificationScheduler>(scheduler);
        Engine::Batch batch(engine);
        GameObject* boot = engine.CreateObject("Boot");
        engine.DontDestroyOnLoad(boot);
        boot->AddComponent<NotificationHandler>()->Allnotificaiontexts =
            NotificationHandler::DefaultTexts();
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const auto& n : scheduler->Pending()) out.push_back(n.message);
        return out;
    }
};

TEST_F(Reminders, EveryStartSchedulesAWeekOfDailyRemindersWithTheFullParameterSet) {
    const auto texts = NotificationHandler::DefaultTexts();
    ASSERT_EQ(texts.size(), 7u);
    auto pending = scheduler->Pending();
    ASSERT_EQ(pending.size(), 7u);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const LocalNotification& n = pending[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(n.message, " " + texts[i]);
        EXPECT_DOUBLE_EQ(n.delaySeconds, 24.0 * 3600.0 * static_cast<double>(i + 1));
        EXPECT_EQ(n.title, "Stuntway");
        EXPECT_EQ(n.ticker, "Ticker");
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        EXPECT_EQ(n.vibrationPatternMs, std::vector<int>(6, 500));
        EXPECT_EQ(n.lightColor, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(n.lightOnMs, 1000);
        EXPECT_EQ(n.lightOffMs, 1000);
        EXPECT_EQ(n.smallIconColor, glm::vec3(0, 0.5f, 0));
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_FALSE(n.exactTiming);
        EXPECT_EQ(n.importance, NotificationImportance::Max);
        EXPECT_EQ(n.callbackData, "General");
        EXPECT_GE(n.id, 0);
    }
    // The next start a day later replaces them: still one week, counted from then.
    engine.localClock().Advance(3600.0);
    Restart();
    pending = scheduler->Pending();
    ASSERT_EQ(pending.size(), 7u);
    // The clock stands 3600 s past 9:00 on the 24th, so the first reminder, 24 hours on, falls at
    // 10:00 on the 25th. One left from the earlier start would fire at 9:00.
    EXPECT_EQ(pending[0].fireAt.ToIsoString(), "2026-12-25T10:00:00");
}

TEST_F(Reminders, TheStoredIndexPicksTheFirstReminderAndTheStopSwitchResetsIt) {
    const auto texts = NotificationHandler::DefaultTexts();
    engine.prefs().SetInt("Notificationtimerindex", 5);
    Restart();
    // Starting at index 5 leaves two of the seven, and entry 5 keeps its place in the week: it
    // waits 24 × (5 + 1) = 144 hours, not 24.
    EXPECT_EQ(Messages(), (std::vector<std::string>{" " + texts[5], " " + texts[6]}));
    EXPECT_DOUBLE_EQ(scheduler->Pending()[0].delaySeconds, 144.0 * 3600.0);

    engine.prefs().SetInt("Notificationtimerindex", 40);  // past the table: none
    Restart();
    EXPECT_TRUE(Messages().empty());

    // The index is still 40 here, so a full week proves that the reset to 0 happens before this
    // same start schedules.
    engine.prefs().SetInt("Stopnotification", 1);
    Restart();
    EXPECT_EQ(engine.prefs().GetInt("Notificationtimerindex", -1), 0);
    EXPECT_EQ(Messages().size(), 7u);
}

TEST_F(Reminders, AReminderThatFellDueWhileTheGameWasClosedIsShownOnceInTheMenu) {
    engine.localClock().Advance(50 * 3600.0);  // two days away
    Restart();
    Open();
    EXPECT_TRUE(Active("ReminderNoticePanel"));
    const auto texts = NotificationHandler::DefaultTexts();
    // Fifty hours cover the reminders due at 24 and 48 hours but not the one at 72. The notice
    // joins them with a line break, without the leading space their messages carry.
    EXPECT_EQ(TextOf("ReminderNoticeText"), texts[0] + "\n" + texts[1]);
    Press("ReminderNoticeOk");
    EXPECT_FALSE(Active("ReminderNoticePanel"));
    Open();  // back from a level: nothing new to tell
    EXPECT_FALSE(Active("ReminderNoticePanel"));
    EXPECT_EQ(scheduler->Pending().size(), 7u) << "the start scheduled a new week";
}

}  // namespace
}  // namespace sw::game
