#pragma once

#include <string>

#include "platform/services/crash_report_service.hpp"

namespace sw {

struct LocalCrashReporterDef {
    /// Where reports go, typically `<data dir>/crashes`; created when missing.
    std::string directory;
    /// The game's version, written into every report.
    std::string version;
};

/// Crash reports on the device. While collection is on, SIGSEGV, SIGABRT, SIGBUS, SIGFPE
/// and SIGILL write `crash-<start time>-<pid>.txt` (the signal, a backtrace, the version
/// and the last log lines) with async-signal-safe calls only, on a stack of its own so a
/// stack overflow is reported too, and then end the process as the signal would have.
/// A marker left beside the report makes the next start log that the last run crashed and
/// where its report is. One reporter serves the process: a newer one takes the signals over.
class LocalCrashReporter final : public CrashReportService {
  public:
    /// Creates the folder, keeps the log's latest lines from now on, and logs a crash of
    /// the previous run if it left a report.
    explicit LocalCrashReporter(LocalCrashReporterDef def);
    ~LocalCrashReporter() override;
    LocalCrashReporter(const LocalCrashReporter&) = delete;
    LocalCrashReporter& operator=(const LocalCrashReporter&) = delete;

    void SetCollectionEnabled(bool enabled) override;
    bool collectionEnabled() const override { return enabled_; }

    /// The report a crash of this run would write.
    const std::string& reportPath() const { return reportPath_; }
    /// The previous run's report when it crashed, else empty.
    const std::string& previousCrash() const { return previousCrash_; }

    /// Lines of the log kept for a report.
    static constexpr int kLogLines = 40;
    /// Characters of each kept line (longer ones are cut).
    static constexpr int kLogLineChars = 300;

  private:
    void NoticePreviousCrash();

    LocalCrashReporterDef def_;
    std::string reportPath_;
    std::string markerPath_;
    std::string previousCrash_;
    int logListener_ = 0;
    bool enabled_ = false;
};

}  // namespace sw
