#include "platform/prefs/sqlite_pref_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/prefs/sqlite_wal.hpp"

namespace sw {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value in the storage class
// it was bound with (integer, real, text) instead of converting it. WITHOUT ROWID makes
// the key itself the b-tree, so a lookup or a set touches one tree, not two.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL, "
    "value) WITHOUT ROWID";

// The upsert also checks the schema when it is prepared: it is refused unless `key` is
// unique, so a table we cannot keep one value per key in is caught at open.
constexpr const char* kPut =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// SQLite keeps these next to the database under the same name; they belong to it and
// move with it, and a stale journal left behind would be replayed into the fresh store.
constexpr const char* kSidecarSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Resets a statement on every way out of a call: a stepped SELECT that is not reset
// holds its read transaction open, which would stall WAL checkpoints for ever.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// SQLITE_STATIC: the text outlives the step, and StatementUse clears the binding after.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return sqlite3_bind_int(statement, index, *number);
    }
    if (const auto* number = std::get_if<float>(&value)) {
        // Every float is exact as a double, so the float comes back bit for bit.
        return sqlite3_bind_double(statement, index, static_cast<double>(*number));
    }
    return BindText(statement, index, std::get<std::string>(value));
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row, column));
    const int size = sqlite3_column_bytes(row, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Only these say the file itself is bad. Everything else (a full disk, a read-only folder
// or mount, an I/O error, another process holding the file, no memory) is a fault of the
// machine: moving a good file aside for one of those would lose the player's progress for
// nothing. SQLITE_ERROR comes only from a prefs table of the wrong shape here.
bool IsCorruption(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

// SQLite's message plus what the OS said, which tells a full disk from a read-only mount.
std::string ErrorText(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    if (const int os = sqlite3_system_errno(db); os != 0)
        text += std::string(": ") + std::strerror(os);
    return text;
}

// Another process holds the file, or the machine is short of memory: trying again later
// will work, and reading around the other's locks (as a read-only fallback would) is unsafe.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

// A file: URI for `path`, with the characters that mean something in a URI escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

bool AnyFileExists(const std::string& base) {
    std::error_code error;
    for (const char* suffix : kSidecarSuffixes) {
        if (fs::exists(fs::symlink_status(base + suffix, error))) return true;
    }
    return false;
}

// SQLite would first replay or discard a journal lying next to a file that is not a
// database at all; catching such a file by its header moves it aside untouched, with its
// sidecars. An empty file is a valid, empty database.
bool HasForeignHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the NUL
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const auto length = static_cast<std::size_t>(in.gcount());
    return length > 0 && std::memcmp(header, kMagic, length) != 0;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, length);
}

}  // namespace

const char* SqliteJournalModeName(SqliteJournalMode mode) {
    switch (mode) {
        case SqliteJournalMode::Delete:
            return "DELETE";
        case SqliteJournalMode::Truncate:
            return "TRUNCATE";
        case SqliteJournalMode::Persist:
            return "PERSIST";
        case SqliteJournalMode::Wal:
            return "WAL";
    }
    return "DELETE";
}

const char* SqliteSynchronousName(SqliteSynchronous synchronous) {
    switch (synchronous) {
        case SqliteSynchronous::Off:
            return "OFF";
        case SqliteSynchronous::Normal:
            return "NORMAL";
        case SqliteSynchronous::Full:
            return "FULL";
        case SqliteSynchronous::Extra:
            return "EXTRA";
    }
    return "FULL";
}

void SqlitePrefStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefStore::SqlitePrefStore(std::string path, const SqlitePrefStoreDef& def)
    : path_(std::move(path)), def_(def) {
    if (path_.empty()) throw std::runtime_error("preference store: the file path is empty");
    const fs::path folder = fs::path(path_).parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(path_ + ": cannot create the preference store folder " +
                                 folder.string() + ": " + error.message());
    }

    std::optional<OpenFailure> failure = TryOpen(OpenMode::ReadWrite);
    if (!failure) return;
    Close();
    if (IsTransient(failure->code)) {
        throw std::runtime_error(path_ + ": cannot open the preference store: " + failure->reason +
                                 "; the file was left as it is");
    }
    if (!IsCorruption(failure->code)) {
        OpenReadOnly(*failure);
        return;
    }
    if (!AnyFileExists(path_)) {
        throw std::runtime_error(path_ + ": cannot open the preference store: " + failure->reason);
    }
    const std::string aside = MoveAside();
    Log::Error(path_ + ": cannot read the preference store (" + failure->reason +
               "); moved it to " + aside + " and started a fresh one");
    failure = TryOpen(OpenMode::ReadWrite);
    if (!failure) return;
    Close();
    throw std::runtime_error(path_ +
                             ": cannot create a fresh preference store: " + failure->reason);
}

void SqlitePrefStore::OpenReadOnly(const OpenFailure& why) {
    // The file is left exactly as it is. Reading it still lets the game start with the
    // player's progress; every set is refused and reported until the fault is mended.
    if (!AnyFileExists(path_)) {
        throw std::runtime_error(path_ + ": cannot create the preference store: " + why.reason);
    }
    std::optional<OpenFailure> failure = TryOpen(OpenMode::ReadOnly);
    // Without write access to the folder SQLite cannot make the WAL index; a file closed
    // cleanly holds every commit in itself and can be read as it stands.
    if (failure && !IsCorruption(failure->code) && !IsTransient(failure->code)) {
        Close();
        failure = TryOpen(OpenMode::Immutable);
    }
    if (failure) {
        Close();
        throw std::runtime_error(path_ + ": cannot open the preference store (" + why.reason +
                                 "), not even to read it: " + failure->reason +
                                 "; the file was left as it is");
    }
    readOnlyReason_ = why.reason;
    Log::Warning(path_ + ": the preference store can only be read (" + why.reason +
                 "); nothing will be saved until that is mended");
}

SqlitePrefStore::~SqlitePrefStore() {
    // A checkpoint syncs the WAL and the file itself, so nothing is left to flush.
    if (keepsWal_ && FoldLargeWal(db_.get(), path_)) unsynced_ = false;
    Close();
    if (unsynced_) SyncWal();
}

void SqlitePrefStore::SyncWal() const {
    // The close leaves the WAL beside the file instead of copying it back (two syncs and a
    // directory sync, most of what a short run waits for). One flush of the WAL keeps what
    // the copy kept: everything set is on the disk once the store has closed, power cut or
    // not. SQLite's own sync would also sync the folder every time; that is needed only when
    // the WAL is new.
    auto flush = [this](const std::string& path, int flags, bool dataOnly) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
        if (fd < 0 || (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) != 0) {
            Log::Error(path_ + ": cannot flush " + path + " to the disk: " + std::strerror(errno));
        }
        if (fd >= 0) ::close(fd);
    };
    flush(path_ + "-wal", O_RDONLY, true);
    if (walCreated_) {
        const fs::path folder = fs::path(path_).parent_path();
        flush(folder.empty() ? std::string(".") : folder.string(), O_RDONLY | O_DIRECTORY, false);
    }
}

void SqlitePrefStore::Close() {
    get_.reset();
    has_.reset();
    put_.reset();
    delete_.reset();
    deleteAll_.reset();
    list_.reset();
    db_.reset();
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::TryOpen(OpenMode mode) {
    if (HasForeignHeader(path_)) return OpenFailure{SQLITE_NOTADB, "not a SQLite database"};
    sqlite3* db = nullptr;
    const bool writable = mode == OpenMode::ReadWrite;
    keepsWal_ = false;
    int code = SQLITE_OK;
    if (writable) {
        std::error_code error;
        walCreated_ = !fs::exists(fs::symlink_status(path_ + "-wal", error));
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        code = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
    } else {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const std::string uri =
            FileUri(path_, mode == OpenMode::ReadOnly ? "mode=ro" : "immutable=1");
        code = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
    }
    // A handle comes back even when the open fails, and it must be closed.
    db_.reset(db);
    if (code != SQLITE_OK) {
        return OpenFailure{code, db ? ErrorText(db) : sqlite3_errstr(code)};
    }
    sqlite3_busy_timeout(db, def_.busyTimeoutMs);
    // SQLite opens a file it may not write read-only without a word (a read-only mount
    // with the WAL beside the file); that is a store we cannot save in, and is said so.
    if (writable && sqlite3_db_readonly(db, "main") == 1)
        return OpenFailure{SQLITE_READONLY, "the file or its folder cannot be written"};
    // Before the first read: in WAL mode this also keeps the index in memory, not in -shm.
    if (def_.exclusive && writable) {
        if (auto failure = RunPragma("PRAGMA locking_mode = EXCLUSIVE", nullptr)) return failure;
    }

    // SQLite reads the file lazily; a full read now finds a torn page or a broken index
    // before the game relies on the file.
    std::string verdict;
    if (auto failure = RunPragma("PRAGMA quick_check(1)", &verdict)) return failure;
    if (verdict != "ok") return OpenFailure{SQLITE_CORRUPT, "integrity check: " + verdict};

    // A new file takes its journal settings before its first write, so the table is made
    // through the WAL rather than a rollback journal synced to disk and dropped at once.
    // Its first page (which records the journal mode) is written without a journal: torn
    // by a crash, an empty file is moved aside as unreadable and nothing is lost.
    std::string pages;
    if (writable) {
        if (auto failure = RunPragma("PRAGMA page_count", &pages)) return failure;
    }
    const bool fresh = writable && pages == "0";
    if (fresh) {
        // Nor is anything synced until the table exists: a power cut before then can only
        // lose an empty store. The close's checkpoint then syncs what the session set.
        if (auto failure = RunPragma("PRAGMA journal_mode = OFF", nullptr)) return failure;
        if (auto failure = RunPragma("PRAGMA synchronous = OFF", nullptr)) return failure;
        if (auto failure = ApplyJournalMode()) return failure;
    }

    // Nothing is written before the table is known to be usable, so a file that is moved
    // aside keeps the bytes it had. Creating is a no-op when the table exists.
    if (writable) {
        char* message = nullptr;
        const int created = sqlite3_exec(db, kCreateTable, nullptr, nullptr, &message);
        if (created != SQLITE_OK) {
            OpenFailure failure{created, message ? message : sqlite3_errstr(created)};
            sqlite3_free(message);
            return failure;
        }
    } else if (!HasPrefsTable()) {
        // An empty store that was never written: nothing to read, and prepare would fail.
        return OpenFailure{SQLITE_CANTOPEN, "the store holds no preferences table yet"};
    }

    const std::pair<const char*, Statement*> statements[] = {
        {"SELECT type, value FROM prefs WHERE key = ?1", &get_},
        {"SELECT 1 FROM prefs WHERE key = ?1", &has_},
        {kPut, &put_},
        {"DELETE FROM prefs WHERE key = ?1", &delete_},
        {"DELETE FROM prefs", &deleteAll_},
        {"SELECT key, type, value FROM prefs ORDER BY key", &list_},
    };
    for (const auto& [sql, statement] : statements) {
        if (auto failure = Prepare(sql, *statement)) return failure;
    }

    if (!writable) return std::nullopt;
    if (!fresh) {
        if (auto failure = ApplyJournalMode()) return failure;
    }
    if (keepsWal_) {
        // See SyncWal: the WAL stays when the store closes, and is checkpointed as it grows.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A WAL that SQLite has just made (a first start, or a store last closed by another
        // program, which folds the WAL back) holds nothing of an earlier round.
        emptyWal_ = WalIsEmpty();
    }
    return ApplySynchronous();
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::ApplyJournalMode() {
    const std::string wanted = SqliteJournalModeName(def_.journalMode);
    std::string journal;
    if (auto failure = RunPragma("PRAGMA journal_mode = " + wanted, &journal)) return failure;
    if (sqlite3_stricmp(journal.c_str(), wanted.c_str()) != 0) {
        // Some file systems cannot share memory for WAL; the file still works.
        Log::Warning(path_ + ": journal mode " + wanted + " is not available, using " + journal);
    }
    // What SQLite took, not what was asked: only a real WAL is left at close to be flushed.
    keepsWal_ = sqlite3_stricmp(journal.c_str(), "wal") == 0 &&
                def_.synchronous != SqliteSynchronous::Off;
    return std::nullopt;
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::ApplySynchronous() {
    const std::string synchronous = SqliteSynchronousName(def_.synchronous);
    if (auto failure = RunPragma("PRAGMA synchronous = " + synchronous, nullptr)) {
        return failure;
    }
    return std::nullopt;
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::Prepare(const char* sql,
                                                                     Statement& statement) {
    sqlite3_stmt* prepared = nullptr;
    const int code =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement.reset(prepared);
    if (code == SQLITE_OK) return std::nullopt;
    return OpenFailure{code, std::string("unusable prefs table: ") + sqlite3_errmsg(db_.get())};
}

std::optional<SqlitePrefStore::OpenFailure> SqlitePrefStore::RunPragma(const std::string& sql,
                                                                       std::string* firstValue) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr);
    const Statement statement(raw);
    if (code == SQLITE_OK) {
        code = sqlite3_step(raw);
        if (code == SQLITE_ROW && firstValue) *firstValue = ColumnText(raw, 0);
        if (code == SQLITE_ROW || code == SQLITE_DONE) return std::nullopt;
    }
    return OpenFailure{code, ErrorText(db_.get())};
}

std::string SqlitePrefStore::MoveAside() const {
    const std::string stamped = path_ + ".corrupt-" + LocalTimestamp();
    std::string target = stamped;
    for (int counter = 2; AnyFileExists(target); ++counter) {
        target = stamped + "-" + std::to_string(counter);
    }
    // The sidecars keep their suffix so that `sqlite3 <moved file>` still reads them.
    for (const char* suffix : kSidecarSuffixes) {
        const std::string from = path_ + suffix;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(from, error))) continue;
        fs::rename(from, target + suffix, error);
        if (error) {
            throw std::runtime_error(path_ + ": cannot move the unreadable preference file " +
                                     from + " to " + target + suffix + ": " + error.message());
        }
    }
    return target;
}

void SqlitePrefStore::LogFailure(const char* action, const std::string& key) const {
    Log::Error(path_ + ": cannot " + action + " preference \"" + key +
               "\": " + ErrorText(db_.get()));
}

std::optional<PrefValue> SqlitePrefStore::ReadValue(sqlite3_stmt* row, int typeColumn,
                                                    const std::string& key) const {
    const std::string type = ColumnText(row, typeColumn);
    const int valueColumn = typeColumn + 1;
    const int storage = sqlite3_column_type(row, valueColumn);
    if (type == PrefTypeName(PrefType::Int) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, valueColumn);
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return PrefValue{static_cast<std::int32_t>(number)};
        }
    } else if (type == PrefTypeName(PrefType::Float)) {
        // SQLite stores a NaN as NULL; it is the only float that comes back that way.
        if (storage == SQLITE_NULL) return PrefValue{std::numeric_limits<float>::quiet_NaN()};
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            return PrefValue{static_cast<float>(sqlite3_column_double(row, valueColumn))};
        }
    } else if (type == PrefTypeName(PrefType::String) &&
               (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        return PrefValue{ColumnText(row, valueColumn)};
    }
    Log::Warning(path_ + ": preference \"" + key + "\" has type \"" + type +
                 "\" and a value this build cannot read; ignoring it");
    return std::nullopt;
}

std::optional<PrefValue> SqlitePrefStore::Get(const std::string& key) const {
    sqlite3_stmt* statement = get_.get();
    const StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        LogFailure("read", key);
        return std::nullopt;
    }
    return ReadValue(statement, 0, key);
}

bool SqlitePrefStore::HasKey(const std::string& key) const {
    sqlite3_stmt* statement = has_.get();
    const StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) LogFailure("look up", key);
    return false;
}

bool SqlitePrefStore::Write(const std::string& key, const PrefValue& value) {
    if (ReadOnly()) {
        Log::Error(path_ + ": cannot store preference \"" + key +
                   "\": the store can only be read (" + readOnlyReason_ + ")");
        return false;
    }
    // Autocommit: the statement is its own transaction, committed when the step is done.
    sqlite3_stmt* statement = put_.get();
    const StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_text(statement, 2, PrefTypeName(TypeOf(value)), -1, SQLITE_STATIC);
    }
    if (code == SQLITE_OK) code = BindValue(statement, 3, value);
    if (code == SQLITE_OK) code = Commit(statement);
    if (code == SQLITE_DONE) return true;
    LogFailure("store", key);
    return false;
}

int SqlitePrefStore::Commit(sqlite3_stmt* statement) {
    if (!emptyWal_) {
        const int code = sqlite3_step(statement);
        unsynced_ = unsynced_ || (keepsWal_ && code == SQLITE_DONE);
        return code;
    }
    // The first commit into a WAL made empty at this open writes the WAL's header, which
    // SQLite syncs before the frames so that frames of an earlier round can never pass for
    // new ones. An empty file has no earlier round: a header lost to a power cut only drops
    // this session's sets, which NORMAL already allows until the close's checkpoint syncs
    // them. So the one sync a session would wait for mid-game is skipped.
    RunPragma("PRAGMA synchronous = OFF", nullptr);
    const int code = sqlite3_step(statement);
    ApplySynchronous();
    // A commit that changed nothing (a delete of an absent key) wrote no header yet.
    emptyWal_ = WalIsEmpty();
    unsynced_ = unsynced_ || code == SQLITE_DONE;
    return code;
}

bool SqlitePrefStore::WalIsEmpty() const {
    std::error_code error;
    return fs::file_size(path_ + "-wal", error) == 0 && !error;
}

bool SqlitePrefStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* statement = delete_.get();
    const StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = Commit(statement);
    if (code == SQLITE_DONE) return true;
    LogFailure("delete", key);
    return false;
}

bool SqlitePrefStore::DeleteAll() {
    sqlite3_stmt* statement = deleteAll_.get();
    const StatementUse use(statement);
    if (Commit(statement) == SQLITE_DONE) return true;
    Log::Error(path_ + ": cannot delete all preferences: " + sqlite3_errmsg(db_.get()));
    return false;
}

bool SqlitePrefStore::HasPrefsTable() const {
    sqlite3_stmt* raw = nullptr;
    const char* sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    const Statement statement(raw);
    return sqlite3_step(raw) == SQLITE_ROW;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefStore::List() const {
    std::vector<std::pair<std::string, PrefValue>> entries;
    sqlite3_stmt* statement = list_.get();
    const StatementUse use(statement);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnText(statement, 0);
        if (auto value = ReadValue(statement, 1, key)) {
            entries.emplace_back(std::move(key), std::move(*value));
        }
    }
    if (code != SQLITE_DONE) {
        Log::Error(path_ + ": cannot list preferences: " + sqlite3_errmsg(db_.get()));
    }
    return entries;
}

}  // namespace sw
