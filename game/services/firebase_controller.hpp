#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace sw {
class RemoteConfigService;
struct WebTextResult;
}  // namespace sw

namespace sw::game {

struct CrossPromotionApp;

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
    /// Copies the fetched values into the ad scheduler and starts the feed downloads.
    void LoadRemoteValues();
    /// The hand-over; callable any number of times, acts once.
    void SetNLoadScene();

    /// The menu ad's feed entry for this run: one past the one shown last, skipping this
    /// app itself, wrapping at the end. Sets and returns `AdManager::CurrentMenuAdIndex`.
    int GetMenuAdIndex(const std::vector<CrossPromotionApp>& json_CrossPromotionNew_Ads_Data);
    /// Downloads the menu feed, then its chosen picture (`LoadMenuAd`).
    void LoadMenuAdJson();
    void LoadMenuAd();
    /// Downloads the exit feed, then its pictures one after another (`LoadExitAd`).
    void LoadExitAdJson();
    void LoadExitAd(int Index);

    /// One analytics event with one parameter, to the analytics service and the event trace
    /// ("analytics NAME PARAM=VALUE"). A failure is logged; the caller goes on.
    void LogFirebaseEvent(const std::string& name, const std::string& parameterName,
                          const std::string& value);

  private:
    using FeedDone = void (FirebaseController::*)(const std::string& url,
                                                  const WebTextResult& result);
    /// Starts one feed's download for `routine` (the name its log lines carry): a new
    /// generation, the link checked as a web address, `done` called unless a later
    /// download of the same feed has started since.
    void DownloadFeed(const char* routine, const std::string& url,
                      int FirebaseController::*generation, FeedDone done);
    /// The feed's entries, or none (logged for `routine`) when the download or the
    /// document failed.
    static std::optional<std::vector<CrossPromotionApp>> FeedApps(const char* routine,
                                                                  const std::string& url,
                                                                  const WebTextResult& result);
    void OnMenuAdJson(const std::string& url, const WebTextResult& result);
    void OnExitAdJson(const std::string& url, const WebTextResult& result);
    void OnDependencies(bool available, const std::string& status);
    RemoteConfigService* Service() const;

    // Remote values copied twice (a later fetch) start the feeds again; the results of
    // the older downloads are dropped when they land.
    int menuFeedGeneration_ = 0;
    int exitFeedGeneration_ = 0;
};

}  // namespace sw::game
