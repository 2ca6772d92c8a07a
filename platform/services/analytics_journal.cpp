#include "platform/services/analytics_journal.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/prefs/sqlite_wal.hpp"

namespace sw {
namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time REAL NOT NULL,"
    " name TEXT NOT NULL,"
    " parameter TEXT NOT NULL,"
    " value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO counters VALUES ('dropped', 0);";

}  // namespace

AnalyticsJournal::AnalyticsJournal(std::string path, const AnalyticsJournalDef& def)
    : path_(std::move(path)), def_(def) {
    if (def_.maxEvents == 0) def_.maxEvents = 1;
    std::error_code ec;
    const auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    try {
        Open();
    } catch (const std::runtime_error& e) {
        const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        if (!IsCorruption(code)) throw;
        // Kept for whoever wants to look at it; the events in it are not readable anyway.
        const std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
        std::filesystem::rename(path_, aside, ec);
        if (ec) throw;
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
        Log::Error(path_ + ": not an analytics journal (" + e.what() + "); moved aside to " +
                   aside + " and started afresh");
        Open();
    }
}

AnalyticsJournal::~AnalyticsJournal() {
    FoldLargeWal(db_, path_);
    if (db_) sqlite3_close(db_);
}

void AnalyticsJournal::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        throw std::runtime_error(path_ + ": cannot open the analytics journal: " + Error());
    }
    sqlite3_busy_timeout(db_, def_.busyTimeoutMs);
    // WAL with NORMAL: a commit is in the OS's hands when Append returns, so killing the
    // process loses nothing; only a power cut can take the latest few events.
    // A new file's first page, which records the mode, is written without a journal: a
    // crash can only tear an empty file, which is then moved aside as unreadable.
    int pages = -1;
    sqlite3_exec(
        db_, "PRAGMA page_count",
        [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        },
        &pages, nullptr);
    // Nothing is synced until the tables exist either, for the same reason.
    if (pages == 0) Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    Exec("PRAGMA journal_mode=WAL");
    if (pages != 0) Exec("PRAGMA synchronous=NORMAL");
    Exec(kSchema);
    if (pages == 0) Exec("PRAGMA synchronous=NORMAL");
    // No checkpoint at every close: it would sync twice to copy events the next start reads
    // from the WAL anyway. The close folds a WAL back only once it has grown (FoldLargeWal),
    // and the promise stays the same: a power cut can take the latest few events, never the
    // journal.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    kept_ = CountRows();
}

std::string AnalyticsJournal::Error() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

void AnalyticsJournal::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : Error();
        sqlite3_free(message);
        throw std::runtime_error(path_ + ": " + text);
    }
}

std::int64_t AnalyticsJournal::Append(const AnalyticsEvent& event, double time) {
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    try {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO events (time, name, parameter, value) "
                               "VALUES (?, ?, ?, ?)",
                               -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(path_ + ": " + Error());
        Statement insert(raw);
        sqlite3_bind_double(raw, 1, time);
        sqlite3_bind_text(raw, 2, event.name.data(), static_cast<int>(event.name.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(raw, 3, event.parameter.data(), static_cast<int>(event.parameter.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(raw, 4, event.value.data(), static_cast<int>(event.value.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(raw) != SQLITE_DONE)
            throw std::runtime_error(path_ + ": event " + event.name + " not stored: " + Error());
        const std::int64_t id = sqlite3_last_insert_rowid(db_);

        // Counted once at open and kept since: a count per append would read the whole table.
        ++kept_;
        const auto cap = static_cast<std::int64_t>(def_.maxEvents);
        // Another process on the same file (a second copy of the game) may have changed the
        // table meanwhile: recount before dropping anything.
        if (kept_ > cap) kept_ = CountRows();
        const std::int64_t over = kept_ - cap;
        if (over > 0) {
            if (sqlite3_prepare_v2(db_,
                                   "DELETE FROM events WHERE id IN "
                                   "(SELECT id FROM events ORDER BY id LIMIT ?)",
                                   -1, &raw, nullptr) != SQLITE_OK)
                throw std::runtime_error(path_ + ": " + Error());
            Statement trim(raw);
            sqlite3_bind_int64(raw, 1, over);
            if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(path_ + ": " + Error());
            const std::int64_t removed = sqlite3_changes(db_);
            if (sqlite3_prepare_v2(db_,
                                   "UPDATE counters SET value = value + ? WHERE name = 'dropped'",
                                   -1, &raw, nullptr) != SQLITE_OK)
                throw std::runtime_error(path_ + ": " + Error());
            Statement dropped(raw);
            sqlite3_bind_int64(raw, 1, removed);
            if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(path_ + ": " + Error());
            kept_ -= removed;
        }
        Exec("COMMIT");
        return id;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Recount();
        throw;
    }
}

std::vector<JournalEntry> AnalyticsJournal::Oldest(std::size_t count) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT id, time, name, parameter, value FROM events "
                           "ORDER BY id LIMIT ?",
                           -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(path_ + ": " + Error());
    Statement select(raw);
    sqlite3_bind_int64(raw, 1, count == 0 ? -1 : static_cast<std::int64_t>(count));
    std::vector<JournalEntry> out;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        JournalEntry entry;
        entry.id = sqlite3_column_int64(raw, 0);
        entry.time = sqlite3_column_double(raw, 1);
        entry.event = {ColumnText(raw, 2), ColumnText(raw, 3), ColumnText(raw, 4)};
        out.push_back(std::move(entry));
    }
    if (step != SQLITE_DONE) throw std::runtime_error(path_ + ": " + Error());
    return out;
}

void AnalyticsJournal::Remove(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    try {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, "DELETE FROM events WHERE id = ?", -1, &raw, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(path_ + ": " + Error());
        Statement remove(raw);
        std::int64_t removed = 0;
        for (const std::int64_t id : ids) {
            sqlite3_reset(raw);
            sqlite3_bind_int64(raw, 1, id);
            if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(path_ + ": " + Error());
            removed += sqlite3_changes(db_);
        }
        Exec("COMMIT");
        kept_ -= removed;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Recount();
        throw;
    }
}

std::size_t AnalyticsJournal::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(CountRows());
}

void AnalyticsJournal::Recount() noexcept {
    try {
        kept_ = CountRows();
    } catch (const std::exception&) {
        // The next append at the cap counts again.
    }
}

std::int64_t AnalyticsJournal::CountRows() const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM events", -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(path_ + ": " + Error());
    Statement count(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) throw std::runtime_error(path_ + ": " + Error());
    return sqlite3_column_int64(raw, 0);
}

std::int64_t AnalyticsJournal::Dropped() const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM counters WHERE name = 'dropped'", -1, &raw,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(path_ + ": " + Error());
    Statement dropped(raw);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
}

}  // namespace sw
