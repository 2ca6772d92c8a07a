#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/analytics_journal.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/http_fetch.hpp"

namespace sw {

class MainThreadQueue;

struct LocalAnalyticsDef {
    /// The journal file, typically `<data dir>/analytics.db`.
    std::string journalPath;
    AnalyticsJournalDef journal{};
    /// Where batches are POSTed (http or https); empty keeps the events on the device.
    std::string collectorUrl;
    /// Most events in one POST.
    std::size_t batchSize = 100;
    /// Wait after the first failed POST, seconds; doubled after each further failure.
    double firstRetrySeconds = 2.0;
    /// Longest wait between tries, seconds.
    double maxRetrySeconds = 300.0;
    HttpFetchDef http{.timeoutSeconds = 15.0, .maxBytes = 64 * 1024};
    /// Seconds since 1970 for the events' times (tests give their own).
    std::function<double()> wallClock{};
};

/// Analytics kept in a journal on the device and, when a collector is configured, sent to
/// it in batches by a worker thread: each POST carries the oldest events as JSON
/// (`{"events":[{"id","time","name","parameter","value"}]}`); a 2xx reply removes them from
/// the journal, anything else is tried again after a back-off. So an event leaves the
/// device only once the collector has taken it, and a run that ends first sends it at the
/// next start. Status lines about the collector are logged on the main thread when a queue
/// is given (so traces stay in frame order), else on the worker.
class LocalAnalytics final : public AnalyticsService {
  public:
    /// Throws std::runtime_error when the journal cannot be opened.
    explicit LocalAnalytics(LocalAnalyticsDef def, MainThreadQueue* mainThread = nullptr);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void SetCollectionEnabled(bool enabled) override;
    bool collectionEnabled() const override { return enabled_.load(); }
    void LogEvent(const AnalyticsEvent& event) override;

    AnalyticsJournal& journal() { return *journal_; }
    /// POSTs the collector has accepted since the start.
    int batchesSent() const { return batchesSent_.load(); }
    /// POSTs that failed since the start.
    int failedTries() const { return failedTries_.load(); }

    /// The body of one POST for `entries`.
    static std::string BatchBody(const std::vector<JournalEntry>& entries);

  private:
    void Run();
    void Report(std::string line, bool problem);

    LocalAnalyticsDef def_;
    MainThreadQueue* mainThread_;
    std::unique_ptr<AnalyticsJournal> journal_;
    std::atomic<bool> enabled_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> batchesSent_{0};
    std::atomic<int> failedTries_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool work_ = true;  // the journal may hold events from an earlier run
    std::thread worker_;
};

}  // namespace sw
