#pragma once

#include <map>
#include <string>

#include "platform/core/component.hpp"

namespace sw {
class RemoteConfigService;
}

namespace sw::game {

/// Remote configuration at start-up: races the fetch against a 3 s fallback and hands
/// control to the ad scheduler exactly once. Reached through `Instance`.
class FirebaseController : public Component {
  public:
    static FirebaseController* Instance;

    /// The remote values have started to be copied in this run.
    bool IsGotRemotData = false;
    /// The hand-over to the ad scheduler has happened (once per run).
    bool IsReadyToLoadScene = false;
    /// The values read from the service, by key.
    std::map<std::string, std::string> remoteData;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete();
    void LoadRemoteValues();
    /// The hand-over; callable any number of times, acts once.
    void SetNLoadScene();

    /// One analytics event with one parameter, to the analytics service and the event trace
    /// ("analytics NAME PARAM=VALUE"). A failure is logged; the caller goes on.
    void LogFirebaseEvent(const std::string& name, const std::string& parameterName,
                          const std::string& value);

  private:
    void OnDependencies(bool available, const std::string& status);
    RemoteConfigService* Service() const;
};

}  // namespace sw::game
