/*
 * Fetches a JSON object of settings on a detached worker and serves its values as text in two
 * stages. FetchAsync fills fetched_, Activate copies that into active_, and GetString and GetBool
 * read only active_, so a finished fetch changes nothing for readers until Activate runs. A worker
 * never touches the members itself: it gets copies of what it needs, and its result comes back
 * through WorkerHandBack. Each Begin is paired with one HandBack, made by the worker or, for
 * cached values, by FetchAsync itself.
 */
#include "platform/services/local_remote_config.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/services/worker_hand_back.hpp"

namespace sw {

const char* DependencyName(RemoteConfigDependency status) {
    return status == RemoteConfigDependency::Available ? "Available" : "Unavailable";
}

// An absent key reads as empty text and so as false. Spaces are not trimmed: "Yes" is true, " yes"
// is false. The unsigned char parameter matters because tolower is undefined for negative char
// values.
bool RemoteConfigService::GetBool(const std::string& key) const {
    std::string v = GetString(key);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

LocalRemoteConfig::LocalRemoteConfig(MainThreadQueue& mainThread, LocalRemoteConfigDef def)
    : def_(std::move(def)), shared_(std::make_shared<WorkerHandBack>(mainThread)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    shared_->Close();
}

// Only differences between two readings are used, so the starting point of the clock does not
// matter.
double LocalRemoteConfig::Now() const {
    if (def_.now) return def_.now();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void LocalRemoteConfig::CheckDependenciesAsync(std::function<void(RemoteConfigDependency)> done) {
    // Nothing to install here; answer from a worker as a real service would, on the main
    // thread as every service callback.
    shared_->Begin();
    std::thread([shared = shared_, done = std::move(done)] {
        WorkerHandBack::HandBack(shared, [done] {
            if (done) done(RemoteConfigDependency::Available);
        });
    }).detach();
}

// Leaves `out` untouched on failure, as it is cleared only once the document has proved to be an
// object.
bool LocalRemoteConfig::ParseDocument(const std::string& text,
                                      std::map<std::string, std::string>& out, std::string& error) {
    nlohmann::json doc;
    try {
        doc = JsonReader::Parse(text);
    } catch (const JsonReadError& e) {
        error = e.what();
        return false;
    }
    if (!doc.is_object()) {
        error = "expected a JSON object of key to text";
        return false;
    }
    out.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // dump() on a string would keep its quotes, hence the two cases: {"a": "x", "b": true}
        // gives a = x and b = true, both as text.
        out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    }
    return true;
}

// With values fetched at 100 s and cacheSeconds 60, a call at 150 s is answered from the cache and
// one at 160 s downloads again. A cacheSeconds of 0 or less forces a download.
void LocalRemoteConfig::FetchAsync(double cacheSeconds, std::function<void()> done) {
    // Counted up before the cache check too, so a download still running loses its claim even when
    // this call needs none.
    const int generation = ++fetchGeneration_;
    // Values younger than the cache lifetime are as good as fresh ones: no download.
    if (hasFetched_ && cacheSeconds > 0.0 && Now() - fetchedAt_ < cacheSeconds) {
        shared_->Begin();
        status_ = RemoteFetchStatus::Success;
        failure_ = RemoteFetchFailure::None;
        WorkerHandBack::HandBack(shared_, [done] {
            if (done) done();
        });
        return;
    }
    status_ = RemoteFetchStatus::Pending;
    shared_->Begin();
    // The worker holds no pointer to the service: its result comes back through the queue,
    // and the service's own callback checks it is still the latest fetch.
    auto apply = [this, generation](bool ok, std::map<std::string, std::string> values,
                                    const std::string& error) {
        if (generation != fetchGeneration_) return;  // a later fetch has started
        if (ok) {
            fetched_ = std::move(values);
            fetchedAt_ = Now();
            hasFetched_ = true;
            status_ = RemoteFetchStatus::Success;
            failure_ = RemoteFetchFailure::None;
            lastError_.clear();
        } else {
            // fetched_ and fetchedAt_ stay as they were, so values from an earlier good fetch can
            // still be activated and keep their age.
            status_ = RemoteFetchStatus::Failure;
            failure_ = RemoteFetchFailure::Error;
            lastError_ = error;
            Log::Warning("remote config fetch failed: " + error);
        }
    };
    std::thread([shared = shared_, url = def_.url, fetchDef = def_.fetch, apply = std::move(apply),
                 done = std::move(done)] {
        HttpFetchResult result = HttpFetch(url, fetchDef);
        std::map<std::string, std::string> values;
        std::string error = result.error;
        // `error` starts as the transfer's message; parsing runs only after a good transfer and
        // replaces it with its own.
        const bool ok = result.ok && ParseDocument(result.body, values, error);
        if (!ok) error = url + ": " + error;
        // Runs on the main thread, and only while the service is alive (HandBack's rule).
        WorkerHandBack::HandBack(shared,
                                 [apply, ok, values = std::move(values), error, done]() mutable {
                                     // State is updated before `done` runs, so the callback can
                                     // read lastFetchStatus or call Activate at once. An outdated
                                     // fetch still gets its `done`, though its values are dropped.
                                     apply(ok, std::move(values), error);
                                     if (done) done();
                                 });
    }).detach();
}

bool LocalRemoteConfig::Activate() {
    if (!hasFetched_) return false;
    // Compared before the copy, so a second Activate without a new fetch returns false.
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    return changed;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

}  // namespace sw
