#pragma once

#include <map>
#include <string>

#include "platform/core/frame_hook_handle.hpp"
#include "platform/services/remote_config_service.hpp"

namespace sw {

class Engine;

/// Scripted remote configuration for tests and scripts: the dependency check answers at
/// once, and a fetch ends with the chosen outcome at a chosen game time.
class FakeRemoteConfig final : public RemoteConfigService {
  public:
    enum class Outcome { Unavailable, Success, Error, Throttled, Pending };

    /// Outcome `outcome` at game time `atSeconds`; `values` are what a success delivers.
    FakeRemoteConfig(Engine& engine, Outcome outcome, double atSeconds,
                     std::map<std::string, std::string> values = {});
    ~FakeRemoteConfig() override;

    /// Parses "none", "ok@0.5", "fail@0.2", "throttled@1", "pending@0.3"; false on error.
    static bool ParseOutcome(const std::string& outcomeText, Outcome& outcome, double& atSeconds);

    void CheckDependenciesAsync(std::function<void(RemoteConfigDependency)> done) override;
    void FetchAsync(double cacheSeconds, std::function<void()> done) override;
    RemoteFetchStatus lastFetchStatus() const override { return status_; }
    RemoteFetchFailure lastFailureReason() const override { return failure_; }
    DateTime throttledEndTime() const override { return throttledUntil_; }
    bool Activate() override;
    std::string GetString(const std::string& key) const override;

    int fetchCount() const { return fetchCount_; }

  private:
    void Poll();

    Engine& engine_;
    Outcome outcome_;
    double at_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> active_;
    std::function<void()> pending_;
    bool fetched_ = false;
    FrameHookHandle hook_;
    int fetchCount_ = 0;
    RemoteFetchStatus status_ = RemoteFetchStatus::Pending;
    RemoteFetchFailure failure_ = RemoteFetchFailure::None;
    DateTime throttledUntil_;
};

}  // namespace sw
