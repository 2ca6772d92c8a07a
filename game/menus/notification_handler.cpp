#include "game/menus/notification_handler.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/notification_scheduler.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

NotificationHandler* NotificationHandler::Instance = nullptr;

SW_REGISTER_COMPONENT(NotificationHandler) {
    t.Field("Allnotificaiontexts", &NotificationHandler::Allnotificaiontexts)
        .Field("AllTimervalueinhrs", &NotificationHandler::AllTimervalueinhrs)
        .Field("Timervalueinhrs", &NotificationHandler::Timervalueinhrs)
        .Field("content", &NotificationHandler::content)
        .Field("Notificationindexvalue", &NotificationHandler::Notificationindexvalue);
    RegisterMessage("SetNotifications", &NotificationHandler::SetNotifications);
}

std::vector<std::string> NotificationHandler::DefaultTexts() {
    return {"Your garage misses you! Jump back in and hit the ramps.",
            "A new daily bonus is waiting for you. Come and collect it!",
            "The next stunt track is open. Can you land every jump?",
            "Fresh coins are waiting: drive a level and buy your next vehicle!",
            "The special car is ready for a test drive.",
            "Five worlds, fifty levels: how far can you go?",
            "A week already! Your daily bonus calendar is waiting."};
}

void NotificationHandler::OnCreate() {
    Instance = this;
    // Its own sequence, seeded from the local time: the game's random stream, which replays
    // depend on, is left alone, and a run on a fixed clock gives the same ids.
    ids_.Seed(static_cast<std::uint64_t>(engine().localClock().Now().millis));
    PrefStore& store = engine().prefs();
    if (store.GetInt(kStopKey, 0) == 1) store.SetInt(kTimerIndexKey, 0);
    NotificationScheduler* scheduler = engine().Service<NotificationScheduler>();
    if (!scheduler) {
        Log::Info("reminders: no notification scheduler on this device");
        return;
    }
    // Taken before the new week replaces them, which would drop them unseen.
    for (const LocalNotification& n : scheduler->TakeDue()) due_.push_back(n.message);

    // One reminder a text, from the stored index on: the texts and the delays are one a
    // day, side by side. Nothing moves the stored index on, so every start schedules the
    // same week of reminders from now. The week is handed over whole, so the scheduler
    // writes its file once, not once a day.
    std::vector<LocalNotification> week;
    const int first = store.GetInt(kTimerIndexKey, 0);
    for (std::size_t k = 0; k < Allnotificaiontexts.size(); ++k) {
        const long long index = static_cast<long long>(first) + static_cast<long long>(k);
        if (index < 0 || index >= static_cast<long long>(Allnotificaiontexts.size()) ||
            index >= static_cast<long long>(AllTimervalueinhrs.size()))
            break;
        Notificationindexvalue = static_cast<int>(index);
        content = Allnotificaiontexts[static_cast<std::size_t>(index)];
        Timervalueinhrs = AllTimervalueinhrs[static_cast<std::size_t>(index)];
        week.push_back(MakeNotification("General"));
    }
    scheduler->ReplaceAll(week);
}

void NotificationHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    due_.clear();
}

void NotificationHandler::SetNotifications(const std::string& NotificationType) {
    NotificationScheduler* scheduler = engine().Service<NotificationScheduler>();
    if (!scheduler) return;
    scheduler->Schedule(MakeNotification(NotificationType));
}

LocalNotification NotificationHandler::MakeNotification(const std::string& NotificationType) {
    LocalNotification n;
    n.id = ids_.Range(0, 2147483647);
    n.delaySeconds = static_cast<double>(Timervalueinhrs) * 3600.0;
    n.title = DeviceOf(engine()).appName;
    n.message = " " + content;
    n.ticker = "Ticker";
    n.sound = true;
    n.vibrate = true;
    n.vibrationPatternMs = std::vector<int>(6, 500);
    n.lights = true;
    n.lightColor = {1.0f, 0.0f, 0.0f, 1.0f};
    n.lightOnMs = 1000;
    n.lightOffMs = 1000;
    n.smallIcon = "icon_bell";
    n.smallIconColor = {0.0f, 0.5f, 0.0f};
    n.largeIcon = "app_icon";
    n.exactTiming = false;
    n.importance = NotificationImportance::Max;
    n.callbackData = NotificationType;
    return n;
}

std::vector<std::string> NotificationHandler::TakeDueReminders() {
    std::vector<std::string> due = std::move(due_);
    due_.clear();
    return due;
}

}  // namespace sw::game
