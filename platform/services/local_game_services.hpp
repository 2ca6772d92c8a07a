#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/game_services_client.hpp"

namespace sw {

class MainThreadQueue;

struct LocalGameServicesDef {
    /// The player's data directory; the client keeps its files in "game_services/" there.
    std::string dataDir;
    /// Every sign-in answers false (for tests and scripted runs).
    bool signInFails = false;
    std::string playerName = "Player";
};

/// Game services kept on this machine: a local player profile, leaderboards and
/// achievements, each a JSON file under the data directory, rewritten whole (through a
/// temporary file and a rename) at every change. A file that cannot be read is moved
/// aside, never deleted, and the client starts that part afresh.
class LocalGameServices final : public GameServicesClient {
  public:
    struct LeaderboardEntry {
        std::int64_t best = 0;  ///< highest score reported
        std::int64_t last = 0;  ///< latest score reported
        int submissions = 0;
    };

    LocalGameServices(MainThreadQueue& mainThread, LocalGameServicesDef def);

    /// A client for `dataDir` with the "gameServices" settings of the host configuration
    /// ({"signInFails": bool, "playerName": text}, both optional).
    static std::shared_ptr<LocalGameServices> FromConfig(MainThreadQueue& mainThread,
                                                         const std::string& dataDir,
                                                         const nlohmann::json& config);

    void Initialize(const GameServicesConfig& config) override;
    void Activate() override { active_ = true; }
    void SetDefaultLeaderboard(const std::string& leaderboardId) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(SignInMode mode, ResultCallback done) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportProgress(const std::string& achievementId, double percent,
                        ResultCallback done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     ResultCallback done) override;

    /// The folder of the client's files.
    std::string directory() const;
    /// The stored entry of a leaderboard, or none when nothing was reported to it.
    std::optional<LeaderboardEntry> Leaderboard(const std::string& leaderboardId) const;
    /// Stored progress of an achievement, 0..100 (0 when never reported).
    double AchievementPercent(const std::string& achievementId) const;
    bool AchievementUnlocked(const std::string& achievementId) const;
    bool active() const { return active_; }
    const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }
    /// How often the client's views were asked for (the desktop front end draws them).
    int leaderboardViewsShown() const { return leaderboardViews_; }
    int achievementViewsShown() const { return achievementViews_; }

  private:
    enum class File { Profile, Leaderboards, Achievements };

    void LoadAll();
    nlohmann::json Load(File file) const;
    bool Save(File file, const nlohmann::json& value) const;
    std::string PathOf(File file) const;
    void Answer(ResultCallback done, bool success);
    void Trace(const std::string& text) const;

    MainThreadQueue& mainThread_;
    LocalGameServicesDef def_;
    GameServicesConfig config_;
    bool initialized_ = false;
    bool active_ = false;
    bool authenticated_ = false;
    bool knownOnThisDevice_ = false;
    std::string playerId_;
    // The profile as its file holds it (compact JSON), to tell a sign-in that changes nothing.
    std::string savedProfile_;
    std::string defaultLeaderboard_;
    std::map<std::string, LeaderboardEntry> leaderboards_;
    std::map<std::string, double> achievements_;  // percent, 0..100
    int leaderboardViews_ = 0;
    int achievementViews_ = 0;
};

}  // namespace sw
