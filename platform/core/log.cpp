/*
 * Sends each log line to stderr, to an optional file and to the registered listeners, in that
 * order, all from one process-wide state behind one lock. The level and on/off settings apply to
 * stderr alone. Holding the lock for the whole write keeps lines in the same order everywhere, but
 * a slow listener also holds up every other thread that logs.
 */
#include "platform/core/log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sw {
namespace {

// Worker threads log too (a clip that fails to render, a download): every member is read
// and written under the lock. Recursive, because a listener may itself log.
struct LogState {
    std::recursive_mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;

    LogState() {
        console = std::make_shared<spdlog::logger>(
            "stuntway", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& State() {
    // Built on first use, so logging works even from the constructors of other static objects; the
    // language makes this initialization thread-safe.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Listeners run under the lock too, so each sees whole lines, one at a time.
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // The text is passed as an argument, not as the format string, so braces in it are printed
        // as they are.
        s.console->log(ToSpd(level), "{}", text);
    }
    if (s.file) {
        s.file->log(ToSpd(level), "{}", text);
        // Flushed after each line, so the lines already written do not wait in the stream's buffer
        // if the program dies.
        s.file->flush();
    }
    // A listener may add or remove listeners; walk a copy.
    auto listeners = s.listeners;
    // A listener removed by an earlier one during this walk still gets this line, since the copy
    // holds it.
    for (auto& [id, listener] : listeners) listener(level, text);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is let go first, so it stops receiving lines even when the new path is empty or
    // cannot be opened.
    s.file.reset();
    if (path.empty()) return;
    try {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        s.file = std::make_shared<spdlog::logger>(
            "stuntway-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path));
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file->set_level(spdlog::level::info);
    } catch (const std::exception& e) {
        s.file.reset();
        // Write takes the mutex that is already held here, which works only because it is
        // recursive. The file is reset by then, so the warning goes to stderr and the listeners.
        Write(LogLevel::Warning,
              std::string("log: cannot write log file ") + path + ": " + e.what());
    }
}

void Log::SetStderrLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto& l = s.listeners;
    // An unknown id changes nothing. Called from another thread, this waits for a write in
    // progress, so the listener is not running once it returns.
    std::erase_if(l, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace sw
