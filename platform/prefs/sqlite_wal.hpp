#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace sw {

/// What a closing store does with the WAL it leaves beside its file. Leaving it saves the
/// close two syncs, but the next open reads the whole WAL back to rebuild its index, so one
/// left to grow to SQLite's own checkpoint size (about 4 MB) would slow every start by
/// milliseconds. Past this size the close folds it back into the file and empties it.
inline constexpr std::uintmax_t kWalKeptAtClose = 256 * 1024;

/// Folds the WAL of `db`, kept at `path` + "-wal", back into the file and empties it when
/// it has grown past kWalKeptAtClose. True when it did so: everything committed is then
/// on the disk. Failures are logged under `path` and leave the WAL as it was.
bool FoldLargeWal(sqlite3* db, const std::string& path);

}  // namespace sw
