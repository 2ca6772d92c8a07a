#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace sw {
class GameServicesClient;
}

namespace sw::game {

/// Connects the player to the platform's game-services client: signs in (silently once a
/// sign-in has succeeded on this device), reports the coin total to the leaderboard,
/// unlocks the level achievements and opens the client's views. Reached through
/// `instance`; without a client every operation only logs.
class PlayServicesHandler : public Component {
  public:
    static PlayServicesHandler* instance;
    static const std::string kAuthenticatedKey;  ///< "IsGoogleAuthenticate"

    /// The automatic sign-in check has run since this handler was created.
    bool IsCheckedSignIn = false;

    // Identifiers of the game-services project.
    std::string LeaderBoardID = "leaderboard_total_coins";
    std::string Achievement10Levels = "achievement_complete_10_levels";
    std::string Achievement30Levels = "achievement_complete_30_levels";
    std::string Achievement50Levels = "achievement_complete_50_levels";
    /// The unlocked-levels achievements of 5, 10, 15, 20 and 30 levels, in that order.
    std::vector<std::string> UnlockedLevelsAchievements{
        "achievement_unlock_5_levels", "achievement_unlock_10_levels",
        "achievement_unlock_15_levels", "achievement_unlock_20_levels",
        "achievement_unlock_30_levels"};

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void SubmitScoreToLB(int score);
    void Check_UnlockAchievement(const std::string& AchievemntType);
    void CheckAchivements();
    /// Reports an unlocked-levels achievement complete.
    void OncallAchievement(const std::string& AID);

  private:
    GameServicesClient* Client() const;
    bool Authenticated() const;
};

}  // namespace sw::game
