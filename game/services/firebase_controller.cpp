/*
 * Runs the start-up chain from dependency check to service set-up, fetch, value copy and feed
 * downloads, while a timer makes sure the hand-over to the ad scheduler happens even if a step
 * fails or never answers. The results land in the shared AdManager, which the menu and exit pages
 * read. Callbacks hold a Ref to the controller and look AdManager up again, since either may be
 * gone when an answer comes. Each feed has a generation counter, raised when its download starts,
 * and answers carrying an older number are dropped. The pictures are fetched only after their feed
 * has been parsed.
 */
#include "game/services/firebase_controller.hpp"

#include <stdexcept>

#include "game/services/ad_manager.hpp"
#include "game/services/cross_promotion_feed.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/menu_ad_page_handler.hpp"
#include "game/services/remote_values.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/texture.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/crash_report_service.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/services/web_download.hpp"

namespace sw::game {

FirebaseController* FirebaseController::Instance = nullptr;

SW_REGISTER_COMPONENT(FirebaseController) {}

void FirebaseController::OnCreate() {
    Instance = this;
}

// Another controller may have taken over Instance since; clearing it unconditionally would cut off
// the newer one.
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
        // The throw ends in this method's own catch, so a missing service costs a log line and the
        // timer above still hands over.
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

// An unavailable dependency ends the chain here with nothing more scheduled; the 3 s timer from
// OnStart then hands over with IsGotRemotData still false.
void FirebaseController::OnDependencies(bool available, const std::string& status) {
    if (!available) {
        Log::Error("Could not resolve all Firebase dependencies: " + status);
        return;
    }
    InitializeFirebase();
}

// Analytics and crash reports are optional and skipped when absent, but without remote config
// there is nothing to fetch, so that case is an error. Initialize has to come before the fetch.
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
        LogFirebaseEvent("Firebase_Init_Error", "", "");
    }
}

void FirebaseController::FetchDataAsync() {
    RemoteConfigService* service = Service();
    // A quiet return is enough, because the timer set in OnStart is still there to hand over.
    if (!service) return;
    Ref<FirebaseController> self(this);
    // Cache lifetime zero: always ask the server.
    service->FetchAsync(0.0, [self] {
        if (FirebaseController* c = self.Get()) c->FetchComplete();
    });
}

// Decides how soon the boot goes on. A failed or pending fetch at 0.8 s asks for the hand-over at
// about 0.9 s and does not wait for the 3 s timer. A success at 1.2 s asks for it at about 2.2 s,
// through LoadRemoteValues. A success after the hand-over still copies the values and starts the
// feeds, but SetNLoadScene then does nothing.
void FirebaseController::FetchComplete() {
    try {
        RemoteConfigService* service = Service();
        if (!service) throw std::runtime_error("no remote-config service");
        const RemoteFetchStatus status = service->lastFetchStatus();
        switch (status) {
            case RemoteFetchStatus::Success:
                // Fetched values take effect only once activated, so this must come before
                // LoadRemoteValues reads them.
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
        // Success is left out because LoadRemoteValues schedules its own hand-over, or leaves it
        // to the fallback timer when the copy fails.
        if (status != RemoteFetchStatus::Success)
            Invoke("SetNLoadScene", 0.1, [this] { SetNLoadScene(); });
    } catch (const std::exception& e) {
        Log::Error(std::string("Firebase Fetch complete Exception=") + e.what());
        LogFirebaseEvent("Firebase_FetchComplete_Error", "", "");
    }
}

void FirebaseController::LoadRemoteValues() {
    // Set before the copy, so it stays true when the copy throws, and the later hand-over passes
    // true to SetInitialAdIndex.
    IsGotRemotData = true;
    try {
        RemoteConfigService* service = Service();
        if (!service) throw std::runtime_error("no remote-config service");
        AdManager* ads = AdManager::Instance;
        if (!ads) throw std::runtime_error("no ad scheduler to copy the values into");
        RemoteValues::Load(*service, *ads);
        // The switch and both links are tested only after Load, since they are among the
        // scheduler's values that decide which feeds start. An empty link means that feed is not
        // downloaded.
        if (ads->Menu_CrossPromotion_Ad && !ads->MenuAdsJsonLink.empty()) LoadMenuAdJson();
        if (!ads->ExitAdsJsonLink.empty()) LoadExitAdJson();
    } catch (const std::exception& e) {
        // The boot goes on through the fallback timer.
        Log::Error(std::string("Firebase load remote values=") + e.what());
        LogFirebaseEvent("Firebase_LoadRemoteValues_Error", "", "");
        return;
    }
    // The feed downloads are not waited for; their results may arrive before or after the
    // hand-over.
    Invoke("SetNLoadScene", 1.0, [this] { SetNLoadScene(); });
}

// With three apps and a stored index of 1, next is 2; if entry 2 is this app, the step to 3 wraps
// to 0. A stored 2 gives 3, which also wraps to 0, and with nothing stored the default of -1 gives
// 0. Only one step is made past this app, so a feed listing nothing else still returns its index
// and the caller has to check. The preference is not written here: MenuAdPageHandler::Open does
// that, so an ad that was never opened comes up again next time.
int FirebaseController::GetMenuAdIndex(
    const std::vector<CrossPromotionApp>& json_CrossPromotionNew_Ads_Data) {
    const auto& apps = json_CrossPromotionNew_Ads_Data;
    const int count = static_cast<int>(apps.size());
    const std::string& self = DeviceOf(engine()).appIdentifier;
    // Wide enough that a stored INT_MAX steps on without overflowing; an index from a
    // longer feed, or a negative one, starts the rotation over.
    const long long next =
        static_cast<long long>(engine().prefs().GetInt("CurrentMenuAdIndex", -1)) + 1;
    int index = (next < 0 || next >= count) ? 0 : static_cast<int>(next);
    // The count test keeps an empty feed from being indexed; such a feed returns 0, which is not a
    // valid entry.
    if (count > 0 && apps[static_cast<std::size_t>(index)].apppackage == self) {
        ++index;
        if (index >= count) index = 0;
    }
    if (AdManager* ads = AdManager::Instance) ads->CurrentMenuAdIndex = index;
    return index;
}

// The pointer to member picks which feed's counter is used, so the menu and exit feeds share this
// code without cancelling each other.
void FirebaseController::DownloadFeed(const char* routine, const std::string& url,
                                      int FirebaseController::*generation, FeedDone done) {
    WebDownload* web = engine().Service<WebDownload>();
    if (!web) {
        Log::Error(std::string(routine) + " not loaded=no download service");
        return;
    }
    // Raised before the address check, so even a refused link makes an older download of the same
    // feed count as outdated.
    const int current = ++(this->*generation);
    // The link comes from the network: it must not send the game into the player's files.
    if (!CrossPromotionFeed::IsWebAddress(url)) {
        Log::Error(std::string(routine) + " not loaded=\"" + url + "\" is not a web address");
        return;
    }
    Ref<FirebaseController> self(this);
    web->DownloadText(url, [self, url, current, generation, done](WebTextResult result) {
        FirebaseController* c = self.Get();
        // The controller must be tested first, as the counter is read through it. If a second
        // download raised the counter from 1 to 2, the answer carrying 1 stops here.
        if (c && current == c->*generation) (c->*done)(url, result);
    });
}

// No value means failure, and the callers then leave AdManager as it was. An empty vector is a
// valid feed without usable entries, which for the exit feed clears the old lists.
std::optional<std::vector<CrossPromotionApp>> FirebaseController::FeedApps(
    const char* routine, const std::string& url, const WebTextResult& result) {
    if (!result.ok) {
        Log::Error(std::string(routine) + " not loaded=" + result.error);
        return std::nullopt;
    }
    try {
        return CrossPromotionFeed::Parse(result.text, url);
    } catch (const std::exception& e) {
        Log::Error(std::string(routine) + " not loaded=" + e.what());
        return std::nullopt;
    }
}

void FirebaseController::LoadMenuAdJson() {
    if (AdManager* ads = AdManager::Instance)
        DownloadFeed("LoadMenuAdJson", ads->MenuAdsJsonLink,
                     &FirebaseController::menuFeedGeneration_, &FirebaseController::OnMenuAdJson);
    else
        Log::Error("LoadMenuAdJson not loaded=no download service");
}

void FirebaseController::OnMenuAdJson(const std::string& url, const WebTextResult& result) {
    AdManager* ads = AdManager::Instance;
    if (!ads) return;
    const auto feed = FeedApps("LoadMenuAdJson", url, result);
    if (!feed) return;
    const std::vector<CrossPromotionApp>& apps = *feed;
    // Has to come before the index is used, because GetMenuAdIndex returns 0 for an empty feed and
    // there would be no entry 0.
    if (apps.empty()) return;
    ads->TotalAvailableMenuAdsCount = static_cast<int>(apps.size());
    const int index = GetMenuAdIndex(apps);
    const CrossPromotionApp& app = apps[static_cast<std::size_t>(index)];
    // A feed that lists only this app has nothing to promote here.
    if (app.apppackage == DeviceOf(engine()).appIdentifier) return;
    // LoadMenuAd takes the picture's address from AdManager, not from a parameter, so these must
    // be set before the call.
    ads->MenuAdImgLink = app.appimage;
    ads->MenuAdLinkTo = app.apppackage;
    LoadMenuAd();
}

void FirebaseController::LoadMenuAd() {
    AdManager* ads = AdManager::Instance;
    WebDownload* web = engine().Service<WebDownload>();
    if (!ads || !web) {
        Log::Warning("menuAd not loaded=no download service");
        return;
    }
    // Read but not raised: the picture belongs to the feed download that chose it, and a newer
    // menu feed makes it outdated.
    const int generation = menuFeedGeneration_;
    Ref<FirebaseController> self(this);
    web->DownloadImage(ads->MenuAdImgLink, [self, generation](WebImageResult result) {
        FirebaseController* c = self.Get();
        if (!c || generation != c->menuFeedGeneration_) return;
        AdManager* ads = AdManager::Instance;
        if (!ads) return;
        if (!result.ok) {
            Log::Warning("menuAd not loaded=" + result.error);
            return;
        }
        // Kept in AdManager as well as shown, so a page created later finds it in its OnCreate.
        ads->MenuAdTexture = result.texture;
        if (MenuAdPageHandler* page = MenuAdPageHandler::instance) page->ShowImage(result.texture);
    });
}

void FirebaseController::LoadExitAdJson() {
    if (AdManager* ads = AdManager::Instance)
        DownloadFeed("LoadExitJson", ads->ExitAdsJsonLink, &FirebaseController::exitFeedGeneration_,
                     &FirebaseController::OnExitAdJson);
    else
        Log::Error("LoadExitJson not loaded=no download service");
}

// Fills two pairs of lists. ExitAdImgLinkList and ExitAdLinkToList_All match the feed index for
// index from the start. ExitAdTextureList and ExitAdLinkToList start empty and grow together as
// pictures arrive. With three apps and a failed second picture, the first pair has three entries
// and the second pair has two, for apps 0 and 2.
void FirebaseController::OnExitAdJson(const std::string& url, const WebTextResult& result) {
    AdManager* ads = AdManager::Instance;
    if (!ads) return;
    const auto feed = FeedApps("LoadExitJson", url, result);
    if (!feed) return;
    const std::vector<CrossPromotionApp>& apps = *feed;
    ads->ExitAdImgLinkList.clear();
    ads->ExitAdLinkToList.clear();
    ads->ExitAdLinkToList_All.clear();
    ads->ExitAdTextureList.clear();
    ads->TotalExitAdsCount = static_cast<int>(apps.size());
    // This app's own entry stays: the exit page shows every tile of the feed.
    for (const CrossPromotionApp& app : apps) {
        ads->ExitAdImgLinkList.push_back(app.appimage);
        ads->ExitAdLinkToList_All.push_back(app.apppackage);
    }
    if (!apps.empty()) LoadExitAd(0);
}

void FirebaseController::LoadExitAd(int Index) {
    AdManager* ads = AdManager::Instance;
    WebDownload* web = engine().Service<WebDownload>();
    if (!ads || Index < 0 || Index >= static_cast<int>(ads->ExitAdImgLinkList.size())) return;
    const int generation = exitFeedGeneration_;
    // Each step decides on the next one, so the downloads run one after another in feed
    // order and a failed picture simply leaves no tile.
    auto next = [this, Index] {
        AdManager* a = AdManager::Instance;
        if (a && Index + 1 < a->TotalExitAdsCount) LoadExitAd(Index + 1);
    };
    if (!web) {
        Log::Warning("LoadExitAd not loaded=no download service");
        return;
    }
    Ref<FirebaseController> self(this);
    const auto i = static_cast<std::size_t>(Index);
    web->DownloadImage(ads->ExitAdImgLinkList[i],
                       [self, generation, i, next](WebImageResult result) {
                           FirebaseController* c = self.Get();
                           // Returning without next ends the outdated chain, so it cannot add
                           // tiles to lists a newer feed has refilled.
                           if (!c || generation != c->exitFeedGeneration_) return;
                           AdManager* ads = AdManager::Instance;
                           if (!ads || i >= ads->ExitAdLinkToList_All.size()) return;
                           if (!result.ok) {
                               Log::Warning("LoadExitAd not loaded=" + result.error);
                           } else {
                               // Both lists are extended in the same branch; a push to just one
                               // would pair later pictures with the wrong package.
                               ads->ExitAdTextureList.push_back(result.texture);
                               ads->ExitAdLinkToList.push_back(ads->ExitAdLinkToList_All[i]);
                           }
                           // Reached after a failed picture too, so one bad address does not stop
                           // the ones behind it.
                           next();
                       });
}

// Several timers may lead here: the 3 s fallback, the 0.1 s one after an unsuccessful fetch and
// the 1 s one after the copy. The first to fire cancels those still pending under this name, and
// the flag turns away later direct calls.
void FirebaseController::SetNLoadScene() {
    CancelInvoke("SetNLoadScene");
    if (IsReadyToLoadScene) return;
    IsReadyToLoadScene = true;
    if (AdManager::Instance) AdManager::Instance->SetInitialAdIndex(IsGotRemotData);
}

}  // namespace sw::game
