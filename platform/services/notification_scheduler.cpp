/*
 * Keeps reminders in a list sorted by due time and mirrors it to a JSON file. The constructor
 * loads the file, Keep turns a delay into an absolute local time and adds the reminder, and Save
 * writes the whole list after a change. Pending and TakeDue split the list at the clock's current
 * time and rely on the sort for their soonest-first order. Reading is strict: one bad entry
 * rejects the whole file, which Load then moves aside.
 */
#include "platform/services/notification_scheduler.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

namespace sw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Indexed by the enum's value, so the order must match NotificationImportance. "high" sits at
// index 3, the value of High; a new level needs its name at the same position.
constexpr const char* kImportance[] = {"min", "low", "default", "high", "max"};

std::string ImportanceName(NotificationImportance i) {
    return kImportance[static_cast<int>(i)];
}

// Field names and shapes must match FromJson, which has no defaults. A field read there but not
// written here would make every saved file with a reminder unreadable at the next start.
Json ToJson(const LocalNotification& n) {
    return Json{{"id", n.id},
                {"fireAt", n.fireAt.ToIsoString()},
                {"delaySeconds", n.delaySeconds},
                {"title", n.title},
                {"message", n.message},
                {"ticker", n.ticker},
                {"sound", n.sound},
                {"vibrate", n.vibrate},
                {"vibrationPatternMs", n.vibrationPatternMs},
                {"lights", n.lights},
                {"lightColor", {n.lightColor.x, n.lightColor.y, n.lightColor.z, n.lightColor.w}},
                {"lightOnMs", n.lightOnMs},
                {"lightOffMs", n.lightOffMs},
                {"smallIcon", n.smallIcon},
                {"smallIconColor", {n.smallIconColor.x, n.smallIconColor.y, n.smallIconColor.z}},
                {"largeIcon", n.largeIcon},
                {"exactTiming", n.exactTiming},
                {"importance", ImportanceName(n.importance)},
                {"callbackData", n.callbackData}};
}

// Reads one field; a missing or mistyped one is an error naming the entry and the field.
template <class T>
T Field(const Json& entry, const std::string& where, const char* name) {
    // `where` carries the file and the entry, so a text in place of a number reads like
    // "notifications[2].id: unexpected value "x"" after the path.
    if (!entry.contains(name)) throw std::runtime_error(where + ": missing field \"" + name + "\"");
    try {
        return entry.at(name).get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(where + "." + name + ": unexpected value " +
                                 entry.at(name).dump());
    }
}

LocalNotification FromJson(const Json& e, const std::string& where) {
    if (!e.is_object()) throw std::runtime_error(where + ": expected an object");
    LocalNotification n;
    n.id = Field<int>(e, where, "id");
    const std::string fireAt = Field<std::string>(e, where, "fireAt");
    if (!DateTime::Parse(fireAt, n.fireAt))
        throw std::runtime_error(where + ".fireAt: not a date-time: \"" + fireAt + "\"");
    n.delaySeconds = Field<double>(e, where, "delaySeconds");
    n.title = Field<std::string>(e, where, "title");
    n.message = Field<std::string>(e, where, "message");
    n.ticker = Field<std::string>(e, where, "ticker");
    n.sound = Field<bool>(e, where, "sound");
    n.vibrate = Field<bool>(e, where, "vibrate");
    n.vibrationPatternMs = Field<std::vector<int>>(e, where, "vibrationPatternMs");
    n.lights = Field<bool>(e, where, "lights");
    const auto light = Field<std::vector<float>>(e, where, "lightColor");
    // The length is checked before indexing, since a list of any size passes Field.
    if (light.size() != 4) throw std::runtime_error(where + ".lightColor: expected 4 numbers");
    n.lightColor = {light[0], light[1], light[2], light[3]};
    n.lightOnMs = Field<int>(e, where, "lightOnMs");
    n.lightOffMs = Field<int>(e, where, "lightOffMs");
    n.smallIcon = Field<std::string>(e, where, "smallIcon");
    const auto tint = Field<std::vector<float>>(e, where, "smallIconColor");
    if (tint.size() != 3) throw std::runtime_error(where + ".smallIconColor: expected 3 numbers");
    n.smallIconColor = {tint[0], tint[1], tint[2]};
    n.largeIcon = Field<std::string>(e, where, "largeIcon");
    n.exactTiming = Field<bool>(e, where, "exactTiming");
    const std::string importance = Field<std::string>(e, where, "importance");
    const auto* found = std::find(std::begin(kImportance), std::end(kImportance), importance);
    if (found == std::end(kImportance))
        throw std::runtime_error(where + ".importance: unknown value \"" + importance + "\"");
    // The position in the name table is the enum value, the reverse of ImportanceName.
    n.importance = static_cast<NotificationImportance>(found - std::begin(kImportance));
    n.callbackData = Field<std::string>(e, where, "callbackData");
    return n;
}

// The sort is stable, so reminders due at the same moment keep the order in which they were added.
void SortByDue(std::vector<LocalNotification>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
}

}  // namespace

FileNotificationScheduler::FileNotificationScheduler(std::string path, const LocalClock& clock)
    : path_(std::move(path)), clock_(clock) {
    Load();
}

std::vector<LocalNotification> FileNotificationScheduler::ReadFile(const std::string& path) {
    std::error_code ec;
    // No file means no reminders, as on a first run, and is not an error. symlink_status does not
    // follow links, so a link with a missing target counts as present and goes on to the read.
    if (!fs::exists(fs::symlink_status(path, ec))) return {};
    std::string text, error;
    if (!RegularFile::Read(path, kMaxFileBytes, text, error))
        throw std::runtime_error(path + ": " + error);
    Json doc;
    try {
        doc = JsonReader::Parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array())
        throw std::runtime_error(path + ": expected an object with a \"notifications\" list");
    std::vector<LocalNotification> list;
    const Json& entries = doc["notifications"];
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.push_back(FromJson(entries[i], path + ": notifications[" + std::to_string(i) + "]"));
    // Sorted again after reading because the order in the file is not checked.
    SortByDue(list);
    return list;
}

void FileNotificationScheduler::Load() {
    try {
        // kept_ is assigned only when the whole file has been read, so a failure halfway leaves no
        // partial list.
        kept_ = ReadFile(path_);
        return;
    } catch (const std::exception& e) {
        // Keep the bytes for whoever wants to look at them; the reminders start afresh.
        std::error_code ec;
        const std::string aside = path_ + ".unreadable";
        // The error_code overload keeps a failed rename from throwing out of the constructor; the
        // outcome goes into the log line instead.
        fs::rename(path_, aside, ec);
        Log::Error(
            std::string(e.what()) + "; " +
            (ec ? "could not move it aside (" + ec.message() + ")" : "moved it to " + aside) +
            " and started without reminders");
    }
    kept_.clear();
}

bool FileNotificationScheduler::Save() const {
    Json list = Json::array();
    for (const LocalNotification& n : kept_) list.push_back(ToJson(n));
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    // A bare file name has no parent and needs no directory. The error code is not examined here,
    // as a directory that is still missing makes the write below fail and be logged.
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string error;
    // Not flushed to the disk: the game schedules its week of reminders again every time it
    // starts, so a file a power cut empties is moved aside and made again, and a start
    // waits for no disk here.
    if (!RegularFile::WriteReplacing(path_, Json{{"notifications", list}}.dump(2) + "\n", error,
                                     RegularFile::Durability::Crash)) {
        Log::Error(error + " (reminders)");
        return false;
    }
    return true;
}

void FileNotificationScheduler::CancelAll() {
    kept_.clear();
    Save();
}

// Works for any scheduler through the virtual CancelAll and Schedule, counting the calls that
// returned true.
std::size_t NotificationScheduler::ReplaceAll(const std::vector<LocalNotification>& notifications) {
    CancelAll();
    std::size_t kept = 0;
    for (const LocalNotification& n : notifications) kept += Schedule(n) ? 1 : 0;
    return kept;
}

bool FileNotificationScheduler::Keep(const LocalNotification& notification) {
    // Counts everything in kept_, including reminders already due but not yet collected by
    // TakeDue, so those take up room too.
    if (kept_.size() >= kMaxPending) {
        Log::Warning("reminder " + std::to_string(notification.id) + " not kept: already " +
                     std::to_string(kMaxPending) + " pending");
        return false;
    }
    LocalNotification n = notification;
    // The caller's fireAt is overwritten. A negative delay counts as zero: -30 falls due at the
    // current time, and the next TakeDue returns it.
    n.fireAt = clock_.Now().AddSeconds(std::max(0.0, n.delaySeconds));
    kept_.push_back(std::move(n));
    SortByDue(kept_);
    return true;
}

bool FileNotificationScheduler::Schedule(const LocalNotification& notification) {
    // Keep comes first, so a refused reminder costs no write.
    return Keep(notification) && Save();
}

std::size_t FileNotificationScheduler::ReplaceAll(
    const std::vector<LocalNotification>& notifications) {
    kept_.clear();
    // The limit applies in the order given, not by due time: of 70 reminders the first 64 are kept
    // and the last six are each refused with a warning, even if they are due sooner.
    for (const LocalNotification& n : notifications) Keep(n);
    return Save() ? kept_.size() : 0;
}

std::vector<LocalNotification> FileNotificationScheduler::Pending() const {
    const DateTime now = clock_.Now();
    std::vector<LocalNotification> pending;
    for (const LocalNotification& n : kept_) {
        // Strictly later than now, the exact complement of TakeDue's test, so a reminder due at
        // this very moment is in one result and not in both. Due ones are left out here but stay
        // in kept_ until TakeDue.
        if (n.fireAt > now) pending.push_back(n);
    }
    return pending;
}

std::vector<LocalNotification> FileNotificationScheduler::TakeDue() {
    const DateTime now = clock_.Now();
    std::vector<LocalNotification> due, rest;
    // Walking the sorted list in order keeps both halves sorted. Moving the entries out is fine
    // because kept_ is replaced right after.
    for (LocalNotification& n : kept_) (n.fireAt <= now ? due : rest).push_back(std::move(n));
    kept_ = std::move(rest);
    // Written only when something was taken, so frequent polling with nothing due causes no file
    // writes. Saving the rest keeps a reminder from being delivered again after a restart.
    if (!due.empty()) Save();
    return due;
}

}  // namespace sw
