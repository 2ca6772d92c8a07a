#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sw {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error".
const char* LogLevelName(LogLevel level);

/// The program's text log: stderr, an optional file in the data directory, and listeners
/// (the trace). Process-wide, because every layer writes to it. Safe from any thread:
/// lines are written whole and one at a time, and listeners are called on the thread that
/// logged, never two at once.
class Log {
  public:
    using Listener = std::function<void(LogLevel, std::string_view text)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Also appends every line to `path` (created with its folders); empty path stops that.
    static void SetFile(const std::string& path);
    /// Lines below `level` are not printed to stderr (they still reach file and listeners).
    static void SetStderrLevel(LogLevel level);
    /// Stops printing to stderr altogether (tests, traces that print log lines themselves).
    static void SetStderrEnabled(bool enabled);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace sw
