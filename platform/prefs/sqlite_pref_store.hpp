#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/pref_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace sw {

/// How SQLite keeps a commit safe while it rewrites the file. Only modes that survive a
/// crash of the process are offered; MEMORY and OFF can leave a half-written file.
enum class SqliteJournalMode { Delete, Truncate, Persist, Wal };

/// When SQLite waits for the disk (fsync). Any of them keeps a commit across a crash of
/// the process, because the data has already been handed to the OS; they differ in what
/// survives a power cut.
enum class SqliteSynchronous { Off, Normal, Full, Extra };

/// "DELETE", "TRUNCATE", "PERSIST" or "WAL", as the pragma spells it.
const char* SqliteJournalModeName(SqliteJournalMode mode);
/// "OFF", "NORMAL", "FULL" or "EXTRA", as the pragma spells it.
const char* SqliteSynchronousName(SqliteSynchronous synchronous);

struct SqlitePrefStoreDef {
    /// WAL appends one small frame per set instead of writing a journal and the pages.
    SqliteJournalMode journalMode = SqliteJournalMode::Wal;
    /// NORMAL with WAL: no fsync per set (the process may die, the OS keeps the data),
    /// one flush of the WAL when the store closes, so a power cut while the game runs loses
    /// at most the latest sets, never the file, and loses nothing once it has closed.
    SqliteSynchronous synchronous = SqliteSynchronous::Normal;
    /// Holds the file locked from the first read until the store closes: reads and sets
    /// skip the file locking of each transaction (several times faster reads), but no other
    /// process, the `prefs` command included, can open the file meanwhile.
    bool exclusive = false;
    /// How long an operation waits for another process holding the file (the `prefs`
    /// command while the game runs), in milliseconds.
    int busyTimeoutMs = 2000;
};

/// Preference store in one SQLite file, typically `<data dir>/prefs.db`. A corrupt file is
/// moved aside to `<path>.corrupt-<yyyymmdd-hhmmss>[-n]`, never deleted, and a fresh store
/// takes its place. A file that cannot be opened for a reason of the machine (a full disk,
/// a read-only folder, an I/O error) is never moved: the store opens it read-only, and
/// every set fails and says why. Main thread only.
class SqlitePrefStore final : public PrefStore {
  public:
    /// Opens or creates the store at `path`, creating its folders; throws
    /// std::runtime_error naming the path when not even a fresh store can be made.
    explicit SqlitePrefStore(std::string path, const SqlitePrefStoreDef& def = {});
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    /// The store's file path as given.
    const std::string& Path() const { return path_; }
    /// True when the file could only be opened for reading; sets then fail.
    bool ReadOnly() const { return !readOnlyReason_.empty(); }
    /// Why the store is read-only ("" when it is not).
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }

    /// The stored value of `key`, whatever its type, or nothing.
    std::optional<PrefValue> Get(const std::string& key) const override;
    /// True when `key` holds a value of any type.
    bool HasKey(const std::string& key) const override;
    /// Removes `key`, committed on return; nothing happens when it is absent.
    bool DeleteKey(const std::string& key) override;
    /// Removes every key, committed on return.
    bool DeleteAll() override;
    /// Every stored key and value, sorted by key bytes.
    std::vector<std::pair<std::string, PrefValue>> List() const override;

  protected:
    bool Write(const std::string& key, const PrefValue& value) override;

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    struct OpenFailure {
        int code;
        std::string reason;
    };

    enum class OpenMode { ReadWrite, ReadOnly, Immutable };
    std::optional<OpenFailure> TryOpen(OpenMode mode);
    void OpenReadOnly(const OpenFailure& why);
    bool HasPrefsTable() const;
    std::optional<OpenFailure> Prepare(const char* sql, Statement& statement);
    std::optional<OpenFailure> RunPragma(const std::string& sql, std::string* firstValue);
    std::optional<OpenFailure> ApplyJournalMode();
    std::optional<OpenFailure> ApplySynchronous();
    int Commit(sqlite3_stmt* statement);
    bool WalIsEmpty() const;
    void SyncWal() const;
    void Close();
    std::string MoveAside() const;
    std::optional<PrefValue> ReadValue(sqlite3_stmt* row, int typeColumn,
                                       const std::string& key) const;
    void LogFailure(const char* action, const std::string& key) const;

    std::string path_;
    SqlitePrefStoreDef def_;
    std::string readOnlyReason_;
    // The WAL was empty when the store opened: nothing of an earlier round is in it.
    bool emptyWal_ = false;
    // No WAL file was there before this open: the folder's entry for it is not yet synced.
    bool walCreated_ = false;
    // The close leaves the WAL (WAL mode, synced), so the store flushes it itself. Set from
    // the mode SQLite took: it falls back from WAL where it cannot share memory.
    bool keepsWal_ = false;
    // Something was committed since the open and not yet flushed to the disk.
    bool unsynced_ = false;
    // Declared before the statements so they are finalized before the file is closed.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement get_;
    Statement has_;
    Statement put_;
    Statement delete_;
    Statement deleteAll_;
    Statement list_;
};

}  // namespace sw
