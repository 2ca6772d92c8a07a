#pragma once

#include <cstddef>
#include <string>

namespace sw {

/// Reading and writing files that may have been planted: a FIFO would block a reader for
/// ever, a device would never end, and a symbolic link would send a write elsewhere.
class RegularFile {
  public:
    /// Reads all of `path` into `out` when it is a regular file of at most `maxBytes`
    /// bytes; false with `error` saying why otherwise. Never blocks on a FIFO.
    static bool Read(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::string& error);

    /// Why `path` may not be read ("" when it is a regular file or does not exist).
    static std::string RefusalOf(const std::string& path);

    /// How far the new bytes have gone when WriteReplacing returns.
    enum class Durability {
        PowerCut,  ///< flushed to the disk: they survive a power cut (one fsync, a few ms)
        Crash,     ///< handed to the OS: a crash of the game keeps them, a power cut may
                   ///< leave the file empty, for data the game can make again
    };

    /// Writes `text` to `path` whole: a fresh temporary file beside it (never through a
    /// link), flushed as `durability` asks, then renamed over `path`. False with `error`
    /// otherwise; the old file stays as it was.
    static bool WriteReplacing(const std::string& path, const std::string& text,
                               std::string& error,
                               Durability durability = Durability::PowerCut);

    /// Opens `path` for appending without following a link at its last component;
    /// returns the descriptor or -1 with `error` set.
    static int OpenForAppend(const std::string& path, std::string& error);
};

}  // namespace sw
