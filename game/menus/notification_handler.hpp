#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/random.hpp"
#include "platform/services/notification_scheduler.hpp"

namespace sw::game {

/// The reminders: at every start of the game, cancels the pending local notifications and
/// schedules the reminders anew, so only the latest start's are pending. Reminders that
/// fell due while the game was closed are kept for the menu to show (a desktop has no
/// tray to show them in). Lives with the boot's managers. Reached through `Instance`.
class NotificationHandler : public Component {
  public:
    static NotificationHandler* Instance;
    static constexpr const char* kTimerIndexKey = "Notificationtimerindex";
    static constexpr const char* kStopKey = "Stopnotification";
    /// The texts the game ships, one a day for the first week after a start.
    static std::vector<std::string> DefaultTexts();

    std::vector<std::string> Allnotificaiontexts;
    std::vector<int> AllTimervalueinhrs{24,  48,  72,  96,  120, 144, 168,
                                        192, 216, 240, 264, 288, 312, 336};
    int Timervalueinhrs = 10;
    std::string content;
    int Notificationindexvalue = 0;

    void OnCreate() override;
    void OnDestroy() override;

    /// Schedules one reminder from `content`, `Timervalueinhrs` hours from now.
    void SetNotifications(const std::string& NotificationType);

    /// The messages of the reminders that fell due before this start, oldest first; each
    /// is handed out once.
    std::vector<std::string> TakeDueReminders();

  private:
    /// The reminder SetNotifications schedules, with a fresh id.
    LocalNotification MakeNotification(const std::string& NotificationType);

    std::vector<std::string> due_;
    Random ids_;
};

}  // namespace sw::game
