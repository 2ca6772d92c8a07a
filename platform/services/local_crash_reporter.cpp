/*
 * Turns a fatal signal into a report on disk and lets the next start announce it. The handler
 * works from the static g, which has to be filled before it is installed: SetCollectionEnabled
 * copies the paths and version in, and a log listener added by the constructor keeps the latest
 * lines in a ring. OnFatalSignal writes the report, then a marker holding the report's path, and
 * gives the signal back to its earlier owner. NoticePreviousCrash reads and removes that marker at
 * the next start. g.owner names the reporter in charge; another one leaves the handlers in place
 * when it is switched off or destroyed.
 */
#include "platform/services/local_crash_reporter.hpp"

#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/log.hpp"

namespace sw {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = static_cast<int>(sizeof kSignals / sizeof kSignals[0]);
constexpr std::size_t kPathChars = 4096;

// Everything the signal handler reads lives in static storage and is prepared before a
// signal can come: the handler may not allocate, lock or format with the C library.
struct CrashState {
    char reportPath[kPathChars] = {};
    char markerPath[kPathChars] = {};
    char version[128] = {};
    char lines[LocalCrashReporter::kLogLines][LocalCrashReporter::kLogLineChars] = {};
    // Counts the lines logged so far; the slot is this number modulo kLogLines.
    std::atomic<unsigned> nextLine{0};
    struct sigaction previous[kSignalCount] = {};
    bool installed = false;
    const LocalCrashReporter* owner = nullptr;
};
CrashState g;
// A stack of the handler's own, so that a stack overflow can still be reported.
alignas(16) char gAltStack[64 * 1024];

// Cuts the text to fit and ends it with a zero; size must be at least 1, or size - 1 would wrap.
void CopyText(char* out, std::size_t size, std::string_view text) {
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // An interrupted write is repeated and a partial one continued; on any other failure the
        // rest is dropped.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

void WriteNumber(int fd, unsigned long long value, unsigned base = 10) {
    char digits[32];
    int n = 0;
    // Digits come out last first and are turned round below: 26 in base 16 gives a, then 1, and is
    // written as 1a. The do loop makes 0 come out as 0.
    do {
        digits[n++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0 && n < 32);
    char text[33];
    for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    text[n] = '\0';
    WriteText(fd, text);
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "unknown signal";
    }
}

void WriteReport(int fd, int signal, const siginfo_t* info) {
    WriteText(fd, "Stuntway crash report\nversion: ");
    WriteText(fd, g.version);
    WriteText(fd, "\nsignal: ");
    WriteNumber(fd, static_cast<unsigned long long>(signal));
    WriteText(fd, " (");
    WriteText(fd, SignalName(signal));
    WriteText(fd, ")\n");
    if (info && signal != SIGABRT) {
        WriteText(fd, "address: 0x");
        WriteNumber(fd, reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
        WriteText(fd, "\n");
    }
    WriteText(fd, "time: ");
    WriteNumber(fd, static_cast<unsigned long long>(std::time(nullptr)));
    WriteText(fd, " (seconds since 1970, UTC)\npid: ");
    WriteNumber(fd, static_cast<unsigned long long>(::getpid()));
    WriteText(fd, "\n\nbacktrace:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    WriteText(fd, "\nlast log lines:\n");
    // Pairs with the release store in the log listener, so the text written before that store is
    // visible here.
    const unsigned next = g.nextLine.load(std::memory_order_acquire);
    const unsigned kept = std::min<unsigned>(next, LocalCrashReporter::kLogLines);
    // Oldest kept line first: with 45 lines logged, i runs from 5 to 44 and reads slots 5 to 39,
    // then 0 to 4.
    for (unsigned i = next - kept; i != next; ++i) {
        const char* line = g.lines[i % LocalCrashReporter::kLogLines];
        WriteAll(fd, line, ::strnlen(line, LocalCrashReporter::kLogLineChars));
        WriteText(fd, "\n");
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    const int fd = ::open(g.reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        WriteReport(fd, signal, info);
        ::fsync(fd);
        ::close(fd);
        // Written after the report is flushed and closed, and skipped when the report could not be
        // opened, so the next start is not sent to a report that was never made.
        const int marker = ::open(g.markerPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (marker >= 0) {
            WriteText(marker, g.reportPath);
            ::close(marker);
        }
    }
    WriteText(STDERR_FILENO, "stuntway: fatal signal ");
    WriteText(STDERR_FILENO, SignalName(signal));
    WriteText(STDERR_FILENO, fd >= 0 ? "; crash report written to " : "; no crash report in ");
    WriteText(STDERR_FILENO, g.reportPath);
    WriteText(STDERR_FILENO, "\n");
    // Whoever handled the signal before (the default action, or a sanitizer's report) takes
    // it on return: the signal is blocked while this runs, so a raised one is delivered
    // then, and a fault happens again at the same instruction. Ignoring a fault would loop.
    struct sigaction next = {};
    next.sa_handler = SIG_DFL;
    sigemptyset(&next.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal && g.previous[i].sa_handler != SIG_IGN) next = g.previous[i];
    }
    ::sigaction(signal, &next, nullptr);
    // A si_code of 0 or less marks a signal sent by a process, as with kill or raise, which would
    // not come back by itself as a fault does.
    if (info == nullptr || info->si_code <= 0) ::raise(signal);
    errno = savedErrno;
}

void Install() {
    // A second pass would save OnFatalSignal itself as the earlier action, and the handler would
    // then hand the signal to itself.
    if (g.installed) return;
    stack_t stack = {};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    ::sigaltstack(&stack, nullptr);
    // backtrace() loads its unwinder on first use, which allocates: do it now, not in the
    // handler.
    void* warm[4];
    ::backtrace(warm, 4);
    struct sigaction action = {};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &g.previous[i]);
    g.installed = true;
}

void Uninstall() {
    if (!g.installed) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &g.previous[i], nullptr);
    g.installed = false;
}

std::string StartStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(LocalCrashReporterDef def) : def_(std::move(def)) {
    std::error_code ec;
    std::filesystem::create_directories(def_.directory, ec);
    if (ec) Log::Warning("crash reports: cannot create " + def_.directory + ": " + ec.message());
    // Made absolute so that a later change of the working directory does not move where the
    // handler writes.
    const std::filesystem::path folder = std::filesystem::absolute(def_.directory, ec);
    reportPath_ =
        (folder / ("crash-" + StartStamp() + "-" + std::to_string(::getpid()) + ".txt")).string();
    markerPath_ = (folder / "last-crash").string();
    NoticePreviousCrash();

    g.owner = this;
    logListener_ = Log::AddListener([](LogLevel level, std::string_view text) {
        // Log calls its listeners one at a time, so one writer fills the ring.
        const unsigned slot = g.nextLine.load(std::memory_order_relaxed);
        char* line = g.lines[slot % kLogLines];
        std::string full = std::string("[") + LogLevelName(level) + "] ";
        // The text is cut before it is copied, so a huge line costs little; with the level in
        // front, 299 characters are kept at most.
        full.append(text.substr(0, kLogLineChars));
        CopyText(line, kLogLineChars, full);
        g.nextLine.store(slot + 1, std::memory_order_release);
    });
}

LocalCrashReporter::~LocalCrashReporter() {
    Log::RemoveListener(logListener_);
    // Another reporter has taken g over; the handlers are its to remove.
    if (g.owner != this) return;
    Uninstall();
    g.owner = nullptr;
}

void LocalCrashReporter::NoticePreviousCrash() {
    std::ifstream marker(markerPath_);
    if (!marker) return;
    std::getline(marker, previousCrash_);
    marker.close();
    std::error_code ec;
    // Removed once read, so a crash is announced at one start and not again at later ones; an
    // empty marker is removed without a word.
    std::filesystem::remove(markerPath_, ec);
    if (previousCrash_.empty()) return;
    Log::Warning("The last run of the game crashed; its crash report is " + previousCrash_);
}

void LocalCrashReporter::SetCollectionEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        if (g.owner == this) Uninstall();
        return;
    }
    g.owner = this;
    // The texts are in place before Install, so the handler does not meet empty paths. When the
    // handlers are already installed, this just points them at this reporter's files.
    CopyText(g.reportPath, kPathChars, reportPath_);
    CopyText(g.markerPath, kPathChars, markerPath_);
    CopyText(g.version, sizeof g.version, def_.version);
    Install();
}

}  // namespace sw
