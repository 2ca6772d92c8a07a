#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sw {

/// How a sign-in may talk to the player.
enum class SignInMode {
    Interactive,  ///< may show the client's sign-in screen
    Silent,       ///< never shows anything; succeeds only for a player known to this device
};

/// Settings the client is started with.
struct GameServicesConfig {
    bool debugLog = false;  ///< the client writes its own trace lines to the log
};

/// The platform's game-services client: the local player's sign-in, leaderboards and
/// achievements, and the client's own views of them. Every result callback runs on the
/// main thread, never inside the call that asked for it.
class GameServicesClient {
  public:
    using ResultCallback = std::function<void(bool success)>;

    virtual ~GameServicesClient() = default;

    /// The configuration a client starts from when nothing is changed.
    static GameServicesConfig DefaultConfig() { return {}; }

    /// Starts the client with `config`; calls before this one are refused.
    virtual void Initialize(const GameServicesConfig& config) = 0;
    /// Makes this client the platform's active social provider.
    virtual void Activate() = 0;
    /// The leaderboard that ShowLeaderboardUI opens.
    virtual void SetDefaultLeaderboard(const std::string& leaderboardId) = 0;
    /// A sign-in has succeeded in this run.
    virtual bool IsAuthenticated() const = 0;
    /// Signs the local player in; `done` hears whether it worked.
    virtual void Authenticate(SignInMode mode, ResultCallback done) = 0;
    /// Opens the client's view of the default leaderboard.
    virtual void ShowLeaderboardUI() = 0;
    /// Opens the client's view of the achievements.
    virtual void ShowAchievementsUI() = 0;
    /// Reports `percent` (0..100) progress of achievement `achievementId`; 100 unlocks it.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                ResultCallback done) = 0;
    /// Reports `score` to leaderboard `leaderboardId`.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             ResultCallback done) = 0;
};

}  // namespace sw
