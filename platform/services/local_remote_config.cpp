#include "platform/services/local_remote_config.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "platform/core/json_reader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/main_thread_queue.hpp"

namespace sw {

const char* DependencyName(RemoteConfigDependency status) {
    return status == RemoteConfigDependency::Available ? "Available" : "Unavailable";
}

bool RemoteConfigService::GetBool(const std::string& key) const {
    std::string v = GetString(key);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

LocalRemoteConfig::LocalRemoteConfig(MainThreadQueue& mainThread, LocalRemoteConfigDef def)
    : mainThread_(mainThread), def_(std::move(def)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    *alive_ = false;
    JoinWorkers();
}

void LocalRemoteConfig::JoinWorkers() {
    if (fetchWorker_.joinable()) fetchWorker_.join();
    if (checkWorker_.joinable()) checkWorker_.join();
}

void LocalRemoteConfig::CheckDependenciesAsync(std::function<void(RemoteConfigDependency)> done) {
    if (checkWorker_.joinable()) checkWorker_.join();
    // Nothing to install here; answer from a worker as a real service would.
    mainThread_.BeginWork();
    checkWorker_ = std::thread([this, done = std::move(done)] {
        done(RemoteConfigDependency::Available);
        mainThread_.EndWork();
    });
}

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
        out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    }
    return true;
}

void LocalRemoteConfig::FetchAsync(double /*cacheSeconds*/, std::function<void()> done) {
    if (fetchWorker_.joinable()) fetchWorker_.join();
    status_ = RemoteFetchStatus::Pending;
    std::weak_ptr<bool> alive = alive_;
    mainThread_.BeginWork();
    fetchWorker_ =
        std::thread([this, alive, url = def_.url, fetchDef = def_.fetch, done = std::move(done)] {
            HttpFetchResult result = HttpFetch(url, fetchDef);
            std::map<std::string, std::string> values;
            std::string error = result.error;
            bool ok = result.ok && ParseDocument(result.body, values, error);
            if (!ok) error = url + ": " + error;
            // The store hands over on the main thread only; a store gone meanwhile drops it.
            mainThread_.Post([this, alive, ok, values = std::move(values), error, done] {
                auto stillHere = alive.lock();
                if (!stillHere || !*stillHere) return;
                if (ok) {
                    fetched_ = values;
                    hasFetched_ = true;
                    status_ = RemoteFetchStatus::Success;
                    failure_ = RemoteFetchFailure::None;
                    lastError_.clear();
                } else {
                    status_ = RemoteFetchStatus::Failure;
                    failure_ = RemoteFetchFailure::Error;
                    lastError_ = error;
                    Log::Warning("remote config fetch failed: " + error);
                }
                if (done) done();
            });
            mainThread_.EndWork();
        });
}

bool LocalRemoteConfig::Activate() {
    if (!hasFetched_) return false;
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    return changed;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

}  // namespace sw
