#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/analytics_service.hpp"

struct sqlite3;

namespace sw {

/// One kept event with its place in the journal.
struct JournalEntry {
    std::int64_t id = 0;  ///< rises with every event appended; never reused
    double time = 0.0;    ///< when it was logged, seconds since 1970 (UTC)
    AnalyticsEvent event;
};

struct AnalyticsJournalDef {
    /// Most events kept; past it the oldest are dropped (and counted).
    std::size_t maxEvents = 20000;
    /// How long a read or write waits for another process holding the file (the
    /// `analytics` command while the game runs), milliseconds.
    int busyTimeoutMs = 2000;
};

/// The analytics events not yet accepted by a collector, in one SQLite file (typically
/// `<data dir>/analytics.db`). Every append is committed before it returns, so an event
/// once logged survives the process being killed. A file that is not a journal is moved
/// aside to `<path>.corrupt-<unix time>` and a fresh one started. Safe from any thread.
class AnalyticsJournal {
  public:
    /// Opens or creates the journal; throws std::runtime_error naming the path when it
    /// cannot be used at all.
    explicit AnalyticsJournal(std::string path, const AnalyticsJournalDef& def = {});
    ~AnalyticsJournal();
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    const std::string& path() const { return path_; }

    /// Appends `event` logged at `time` (seconds since 1970), dropping the oldest past the
    /// cap; returns its id. Throws std::runtime_error naming the file when it is not stored.
    std::int64_t Append(const AnalyticsEvent& event, double time);
    /// The oldest `count` events, oldest first (every event with `count` 0).
    std::vector<JournalEntry> Oldest(std::size_t count = 0) const;
    /// Removes the events with these ids (those accepted by a collector); ids no longer
    /// there are ignored. Throws std::runtime_error when the journal cannot be changed.
    void Remove(const std::vector<std::int64_t>& ids);
    /// Events kept.
    std::size_t Count() const;
    /// Events dropped over the cap since the journal was made.
    std::int64_t Dropped() const;

  private:
    void Open();
    void Exec(const char* sql);
    std::string Error() const;
    std::int64_t CountRows() const;
    void Recount() noexcept;

    std::string path_;
    AnalyticsJournalDef def_;
    sqlite3* db_ = nullptr;
    std::int64_t kept_ = 0;  // rows in events, as this connection knows them
    mutable std::mutex mutex_;
};

}  // namespace sw
