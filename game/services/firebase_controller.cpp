#include "game/services/firebase_controller.hpp"

#include <stdexcept>

#include "game/services/ad_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/crash_report_service.hpp"
#include "platform/services/remote_config_service.hpp"

namespace sw::game {

FirebaseController* FirebaseController::Instance = nullptr;

SW_REGISTER_COMPONENT(FirebaseController) {}

void FirebaseController::OnCreate() {
    Instance = this;
}

void FirebaseController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FirebaseController::LogFirebaseEvent(const std::string& name, const std::string& parameterName,
                                          const std::string& value) {
    try {
        GameAnalytics::Send(engine(), name, parameterName, value);
    } catch (const std::exception& e) {
        Log::Error(std::string("----- FireBase log firebase event Exception___") + e.what());
    }
}

RemoteConfigService* FirebaseController::Service() const {
    return engine().Service<RemoteConfigService>();
}

void FirebaseController::OnStart() {
    try {
        // The fallback goes first, so whatever fails below, the boot still goes on.
        Invoke("SetNLoadScene", 3.0, [this] { SetNLoadScene(); });
        IsGotRemotData = false;
        remoteData.clear();
        RemoteConfigService* service = Service();
        if (!service) throw std::runtime_error("no remote-config service");
        Ref<FirebaseController> self(this);
        // The service answers on the main thread; the controller may be gone by then.
        service->CheckDependenciesAsync([self](RemoteConfigDependency status) {
            if (FirebaseController* c = self.Get()) {
                c->OnDependencies(status == RemoteConfigDependency::Available,
                                  DependencyName(status));
            }
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("Firebase Start Exception=") + e.what());
    }
}

void FirebaseController::OnDependencies(bool available, const std::string& status) {
    if (!available) {
        Log::Error("Could not resolve all Firebase dependencies: " + status);
        return;
    }
    InitializeFirebase();
}

void FirebaseController::InitializeFirebase() {
    try {
        if (AnalyticsService* analytics = engine().Service<AnalyticsService>())
            analytics->SetCollectionEnabled(true);
        if (CrashReportService* crashes = engine().Service<CrashReportService>())
            crashes->SetCollectionEnabled(true);
        RemoteConfigService* service = Service();
        if (!service) throw std::runtime_error("no remote-config service");
        service->Initialize();
        FetchDataAsync();
    } catch (const std::exception& e) {
        Log::Error(std::string("Firebase Init Exception=") + e.what());
    }
}

void FirebaseController::FetchDataAsync() {
    RemoteConfigService* service = Service();
    if (!service) return;
    Ref<FirebaseController> self(this);
    // Cache lifetime zero: always ask the server.
    service->FetchAsync(0.0, [self] {
        if (FirebaseController* c = self.Get()) c->FetchComplete();
    });
}

void FirebaseController::FetchComplete() {
    try {
        RemoteConfigService* service = Service();
        if (!service) throw std::runtime_error("no remote-config service");
        const RemoteFetchStatus status = service->lastFetchStatus();
        switch (status) {
            case RemoteFetchStatus::Success:
                service->Activate();
                LoadRemoteValues();
                break;
            case RemoteFetchStatus::Failure:
                if (service->lastFailureReason() == RemoteFetchFailure::Throttled) {
                    Log::Warning("Fetch throttled until " +
                                 service->throttledEndTime().ToIsoString());
                } else {
                    Log::Warning("Fetch failed for unknown reason");
                }
                break;
            case RemoteFetchStatus::Pending:
                Log::Info("Latest Fetch call still pending.");
                break;
        }
        if (status != RemoteFetchStatus::Success)
            Invoke("SetNLoadScene", 0.1, [this] { SetNLoadScene(); });
    } catch (const std::exception& e) {
        Log::Error(std::string("Firebase Fetch complete Exception=") + e.what());
    }
}

void FirebaseController::LoadRemoteValues() {
    IsGotRemotData = true;
    Invoke("SetNLoadScene", 1.0, [this] { SetNLoadScene(); });
}

void FirebaseController::SetNLoadScene() {
    CancelInvoke("SetNLoadScene");
    if (IsReadyToLoadScene) return;
    IsReadyToLoadScene = true;
    if (AdManager::Instance) AdManager::Instance->SetInitialAdIndex(IsGotRemotData);
}

}  // namespace sw::game
