#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/http_fetch.hpp"
#include "platform/services/remote_config_service.hpp"

namespace sw {

class MainThreadQueue;

struct LocalRemoteConfigDef {
    /// Where the JSON document of key → text lives (file:// or http(s)://).
    std::string url;
    HttpFetchDef fetch{.timeoutSeconds = 5.0, .maxBytes = 1024 * 1024};
};

/// Remote configuration from one JSON document (an object whose members are the keys;
/// text members are taken as they are, other values as their JSON text). The download
/// runs on a worker thread; the result is handed to the main thread.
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
    void JoinWorkers();

    MainThreadQueue& mainThread_;
    LocalRemoteConfigDef def_;
    // Shared with the workers: set before they start, read after they posted back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread fetchWorker_;
    std::thread checkWorker_;
    RemoteFetchStatus status_ = RemoteFetchStatus::Pending;
    RemoteFetchFailure failure_ = RemoteFetchFailure::None;
    std::string lastError_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
};

}  // namespace sw
