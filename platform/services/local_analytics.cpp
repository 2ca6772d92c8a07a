/*
 * Events go into the journal on the caller's thread, and one worker thread, started when a
 * collector URL is set, sends them on from there. LogEvent, SetCollectionEnabled and the
 * destructor change a flag under mutex_ and wake the worker. Run then takes the oldest entries,
 * POSTs them with the mutex released and removes them from the journal once the POST succeeds. A
 * failed batch stays where it is and is read again after a growing wait.
 */
#include "platform/services/local_analytics.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace sw {
namespace {

double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// A collector URL may carry a key in its query or its user part; the log gets neither.
std::string ShownUrl(const std::string& url) {
    // The query goes first, so an @ or a slash inside it cannot mislead the searches below. For
    // example u:p@host/in?k=1 becomes u:p@host/in here and host/in at the end.
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = shown.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t slash = shown.find('/', start);
    // Searching backwards from the first slash leaves an @ in the path alone and removes a user
    // part that itself holds an @.
    const std::size_t at = shown.rfind('@', slash == std::string::npos ? shown.size() : slash);
    if (at != std::string::npos && at >= start) shown.erase(start, at + 1 - start);
    return shown;
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

LocalAnalytics::LocalAnalytics(LocalAnalyticsDef def, MainThreadQueue* mainThread)
    : def_(std::move(def)), mainThread_(mainThread) {
    if (!def_.wallClock) def_.wallClock = SystemSeconds;
    def_.batchSize = std::max<std::size_t>(def_.batchSize, 1);
    // Written as a negation so that NaN is caught as well as zero and negatives; a wait of zero
    // would stay zero however often it is doubled.
    if (!(def_.firstRetrySeconds > 0.0)) def_.firstRetrySeconds = 0.01;
    def_.maxRetrySeconds = std::max(def_.maxRetrySeconds, def_.firstRetrySeconds);
    journal_ = std::make_unique<AnalyticsJournal>(def_.journalPath, def_.journal);
    if (!def_.collectorUrl.empty()) worker_ = std::thread([this] { Run(); });
}

LocalAnalytics::~LocalAnalytics() {
    {
        // stop_ is atomic, yet it is set under the mutex: otherwise it could change between the
        // worker's test and its sleep, and the wake-up would be lost.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
    {
        std::lock_guard lock(mutex_);
        enabled_ = enabled;
    }
    wake_.notify_all();
}

void LocalAnalytics::LogEvent(const AnalyticsEvent& event) {
    // Appended before work_ is set, so a worker woken by the flag finds the event in the journal.
    journal_->Append(event, def_.wallClock());
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        work_ = true;
    }
    wake_.notify_all();
}

std::string LocalAnalytics::BatchBody(const std::vector<JournalEntry>& entries) {
    nlohmann::json events = nlohmann::json::array();
    for (const JournalEntry& e : entries) {
        events.push_back({{"id", e.id},
                          {"time", e.time},
                          {"name", e.event.name},
                          {"parameter", e.event.parameter},
                          {"value", e.event.value}});
    }
    // Event texts come from anywhere in the game; a stray byte must not stop the upload.
    return nlohmann::json{{"events", events}}.dump(-1, ' ', false,
                                                   nlohmann::json::error_handler_t::replace);
}

void LocalAnalytics::Report(std::string line, bool problem) {
    auto write = [line = std::move(line), problem] {
        if (problem) {
            Log::Warning(line);
        } else {
            Log::Info(line);
        }
    };
    if (mainThread_) {
        mainThread_->Post(std::move(write));
    } else {
        write();
    }
}

void LocalAnalytics::Run() {
    const std::string shown = ShownUrl(def_.collectorUrl);
    double backoff = def_.firstRetrySeconds;
    bool failing = false;
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait(lock, [this] { return stop_ || (enabled_ && work_); });
        if (stop_) break;
        // Cleared before reading, so an event appended meanwhile sets it again.
        work_ = false;
        lock.unlock();

        std::vector<JournalEntry> batch;
        HttpFetchResult result;
        // The mutex is free here, so LogEvent does not wait for the network. An exception from the
        // journal becomes a failed try like a refused POST; if Remove throws after a success, the
        // same events are posted again.
        try {
            batch = journal_->Oldest(def_.batchSize);
            if (!batch.empty()) {
                result = HttpPost(def_.collectorUrl, BatchBody(batch), "application/json",
                                  def_.http, &stop_);
                if (result.ok) {
                    std::vector<std::int64_t> ids;
                    for (const JournalEntry& e : batch) ids.push_back(e.id);
                    journal_->Remove(ids);
                }
            }
        } catch (const std::exception& e) {
            result.ok = false;
            result.error = e.what();
        }

        lock.lock();
        if (batch.empty() && result.error.empty()) continue;
        if (stop_) break;
        if (result.ok) {
            ++batchesSent_;
            if (failing) Report("analytics: collector " + shown + " takes events again", false);
            failing = false;
            backoff = def_.firstRetrySeconds;
            // A full batch suggests more are waiting.
            work_ = work_ || batch.size() == def_.batchSize;
            continue;
        }
        ++failedTries_;
        failing = true;
        Report("analytics: collector " + shown + ": " + result.error + "; " +
                   std::to_string(batch.size()) + " events kept, trying again in " +
                   SecondsText(backoff) + " s",
               true);
        // Just stop_ ends this wait early; a new event does not. With the defaults the waits are
        // 2, 4, 8 and so on to 256, then 300 seconds.
        wake_.wait_for(lock, std::chrono::duration<double>(backoff),
                       [this] { return stop_.load(); });
        backoff = std::min(backoff * 2.0, def_.maxRetrySeconds);
        work_ = true;
    }
}

}  // namespace sw
