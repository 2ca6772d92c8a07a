#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/http_fetch.hpp"
#include "platform/services/remote_config_service.hpp"

namespace sw {

class WorkerHandBack;

class MainThreadQueue;

struct LocalRemoteConfigDef {
    /// Where the JSON document of key → text lives (file:// or http(s)://).
    std::string url;
    HttpFetchDef fetch{.timeoutSeconds = 5.0, .maxBytes = 1024 * 1024};
    /// Seconds on a steady clock, for the age of fetched values (tests give their own).
    std::function<double()> now{};
};

/// Remote configuration from one JSON document (an object whose members are the keys;
/// text members are taken as they are, other values as their JSON text). The download
/// runs on a worker thread that is never waited for; every callback is posted to the main
/// thread. A service destroyed while a download runs drops its result.
class LocalRemoteConfig final : public RemoteConfigService {
  public:
    LocalRemoteConfig(MainThreadQueue& mainThread, LocalRemoteConfigDef def);
    ~LocalRemoteConfig() override;

    void CheckDependenciesAsync(std::function<void(RemoteConfigDependency)> done) override;
    void FetchAsync(double cacheSeconds, std::function<void()> done) override;
    RemoteFetchStatus lastFetchStatus() const override { return status_; }
    RemoteFetchFailure lastFailureReason() const override { return failure_; }
    DateTime throttledEndTime() const override { return {}; }
    bool Activate() override;
    std::string GetString(const std::string& key) const override;

    /// Why the last fetch failed (for the log).
    const std::string& lastError() const { return lastError_; }

    /// Parses a document; false with `error` set when it is not a JSON object.
    static bool ParseDocument(const std::string& text, std::map<std::string, std::string>& out,
                              std::string& error);

  private:
    double Now() const;

    LocalRemoteConfigDef def_;
    // What the workers share with the service; they outlive it when it goes first.
    std::shared_ptr<WorkerHandBack> shared_;
    int fetchGeneration_ = 0;  // only the latest fetch's values are kept
    double fetchedAt_ = -1.0;  // Now() of the last successful fetch
    RemoteFetchStatus status_ = RemoteFetchStatus::Pending;
    RemoteFetchFailure failure_ = RemoteFetchFailure::None;
    std::string lastError_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
};

}  // namespace sw
