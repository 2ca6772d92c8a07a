#pragma once

#include <functional>
#include <string>

#include "platform/core/local_clock.hpp"

namespace sw {

/// Whether the service can be used on this device.
enum class RemoteConfigDependency { Available, Unavailable };
/// "Available" or "Unavailable", as logged.
const char* DependencyName(RemoteConfigDependency status);

enum class RemoteFetchStatus { Success, Failure, Pending };
enum class RemoteFetchFailure { None, Throttled, Error };

/// Remote configuration: one text value per key, fetched from a server, activated, read.
class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;

    /// Checks what the service needs; `done` runs on the main thread.
    virtual void CheckDependenciesAsync(std::function<void(RemoteConfigDependency)> done) = 0;
    /// Prepares the service for fetching (after a successful dependency check).
    virtual void Initialize() {}
    /// Fetches the values, treating cached ones older than `cacheSeconds` as stale (younger
    /// ones are kept without a download); `done` runs on the main thread when the fetch has
    /// ended, whatever its outcome.
    virtual void FetchAsync(double cacheSeconds, std::function<void()> done) = 0;
    virtual RemoteFetchStatus lastFetchStatus() const = 0;
    virtual RemoteFetchFailure lastFailureReason() const = 0;
    /// When a throttled fetch may be tried again.
    virtual DateTime throttledEndTime() const = 0;
    /// Makes the last fetched values the ones that reads return; true when they changed.
    virtual bool Activate() = 0;
    /// Text of `key` in the active values, empty when absent.
    virtual std::string GetString(const std::string& key) const = 0;
    /// `key` read as a boolean: "true", "1", "yes", "on" (any case) are true.
    virtual bool GetBool(const std::string& key) const;
};

}  // namespace sw
