/*
 * Empties an oversized write-ahead log into its database, and leaves a small one alone.
 */
#include "platform/prefs/sqlite_wal.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"

namespace sw {

bool FoldLargeWal(sqlite3* db, const std::string& path) {
    if (!db) return false;
    std::error_code error;
    // A missing log sets the error code instead of throwing, and ends here without a warning.
    const std::uintmax_t size = std::filesystem::file_size(path + "-wal", error);
    if (error || size <= kWalKeptAtClose) return false;
    int logged = 0, folded = 0;
    // The null name covers every attached database; TRUNCATE cuts the log to zero bytes on
    // success.
    const int code =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &folded);
    if (code != SQLITE_OK) {
        Log::Warning(path + ": cannot fold its WAL of " + std::to_string(size) +
                     " bytes back into the file (" + sqlite3_errmsg(db) +
                     "); it stays and is read at the next start");
        return false;
    }
    return true;
}

}  // namespace sw
