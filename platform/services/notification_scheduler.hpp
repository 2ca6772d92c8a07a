#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "platform/core/local_clock.hpp"

namespace sw {

/// How strongly a notification asks for attention, as a phone's channels grade it.
enum class NotificationImportance { Min, Low, Default, High, Max };

/// One local notification as the game asks for it. Every field is kept, also those a
/// desktop cannot act on, so what was scheduled can be read back whole.
struct LocalNotification {
    int id = 0;
    double delaySeconds = 0.0;  ///< from the moment it is scheduled
    std::string title;
    std::string message;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    std::vector<int> vibrationPatternMs;  ///< alternating pause and buzz lengths
    bool lights = true;
    glm::vec4 lightColor{1.0f, 0.0f, 0.0f, 1.0f};
    int lightOnMs = 1000;
    int lightOffMs = 1000;
    std::string smallIcon;
    glm::vec3 smallIconColor{1.0f};
    std::string largeIcon;
    bool exactTiming = false;  ///< false: the system may move it a little to save power
    NotificationImportance importance = NotificationImportance::Default;
    std::string callbackData;  ///< handed back to the game when the player opens it

    DateTime fireAt;  ///< set by the scheduler: local time when it falls due
};

/// The local-notification scheduler. Reminders are kept by the platform between runs of
/// the program; the game replaces them at every start.
class NotificationScheduler {
  public:
    virtual ~NotificationScheduler() = default;
    /// Cancels every pending notification of this program.
    virtual void CancelAll() = 0;
    /// Schedules `notification` `delaySeconds` from now; false when it was not kept.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    /// Cancels every pending notification and schedules `notifications` in their place, as
    /// CancelAll and a Schedule of each would; returns how many were kept.
    virtual std::size_t ReplaceAll(const std::vector<LocalNotification>& notifications);
    /// The notifications still pending, soonest first.
    virtual std::vector<LocalNotification> Pending() const = 0;
    /// Takes the notifications that have fallen due since they were scheduled (a desktop
    /// has no tray to show them in while the game is closed), soonest first.
    virtual std::vector<LocalNotification> TakeDue() = 0;
};

/// The desktop and headless scheduler: the reminders live in a JSON file in the data
/// directory ("notifications.json"), rewritten whole on every change so a crash never
/// leaves half a file; due times are read on the engine's local clock, so tests and
/// scripts move time on instead of waiting. An unreadable file is moved aside, logged,
/// and the scheduler starts empty.
class FileNotificationScheduler final : public NotificationScheduler {
  public:
    /// Most reminders kept; a schedule past it is refused with a warning.
    static constexpr std::size_t kMaxPending = 64;
    /// Largest file read, bytes.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    FileNotificationScheduler(std::string path, const LocalClock& clock);

    void CancelAll() override;
    /// Writes the file once for the whole set rather than once a reminder.
    std::size_t ReplaceAll(const std::vector<LocalNotification>& notifications) override;
    bool Schedule(const LocalNotification& notification) override;
    std::vector<LocalNotification> Pending() const override;
    std::vector<LocalNotification> TakeDue() override;

    const std::string& path() const { return path_; }

    /// Reads the notifications kept in `path` (soonest first); throws std::runtime_error
    /// naming the file, the entry and the field when it cannot be read.
    static std::vector<LocalNotification> ReadFile(const std::string& path);

  private:
    void Load();
    bool Save() const;
    /// Adds one reminder to the kept list, in due order; false (and a warning) when full.
    bool Keep(const LocalNotification& notification);

    std::string path_;
    const LocalClock& clock_;
    std::vector<LocalNotification> kept_;
};

}  // namespace sw
