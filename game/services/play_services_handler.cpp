/*
 * Passes sign-in, score, achievement and view requests on to the engine's game-services client,
 * which is looked up for each use and not kept. OnStart sets the client up, CheckAutoSignIn picks
 * a silent or an interactive sign-in from a stored flag, and SignInCallback writes that flag on
 * success. Scores, achievements and views first go through Authenticated, so nothing reaches the
 * platform for a player who is not signed in.
 */
#include "game/services/play_services_handler.hpp"

#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/game_services_client.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

PlayServicesHandler* PlayServicesHandler::instance = nullptr;
const std::string PlayServicesHandler::kAuthenticatedKey = "IsGoogleAuthenticate";

SW_REGISTER_COMPONENT(PlayServicesHandler) {
    t.Field("IsCheckedSignIn", &PlayServicesHandler::IsCheckedSignIn)
        .Field("LeaderBoardID", &PlayServicesHandler::LeaderBoardID)
        .Field("Achievement10Levels", &PlayServicesHandler::Achievement10Levels)
        .Field("Achievement30Levels", &PlayServicesHandler::Achievement30Levels)
        .Field("Achievement50Levels", &PlayServicesHandler::Achievement50Levels)
        .Field("UnlockedLevelsAchievements", &PlayServicesHandler::UnlockedLevelsAchievements);
    RegisterMessage("CheckAutoSignIn", &PlayServicesHandler::CheckAutoSignIn);
    RegisterMessage("ShowLeaderBoards", &PlayServicesHandler::ShowLeaderBoards);
    RegisterMessage("ShowAchievements", &PlayServicesHandler::ShowAchievements);
}

void PlayServicesHandler::OnCreate() {
    instance = this;
    IsCheckedSignIn = false;
}

void PlayServicesHandler::OnDestroy() {
    // Clears the pointer only if it is still this handler's, so destroying an old handler after a
    // new one was created leaves the new one reachable.
    if (instance == this) instance = nullptr;
}

GameServicesClient* PlayServicesHandler::Client() const {
    return engine().Service<GameServicesClient>();
}

// True implies that a client exists, which is why callers use Client() without a null check right
// after it.
bool PlayServicesHandler::Authenticated() const {
    GameServicesClient* client = Client();
    return client && client->IsAuthenticated();
}

void PlayServicesHandler::OnStart() {
    GameServicesClient* client = Client();
    if (!client) {
        Log::Warning(
            "game services: no client installed; sign-in, scores and achievements are off");
        return;
    }
    GameServicesConfig config = GameServicesClient::DefaultConfig();
    config.debugLog = true;
    client->Initialize(config);
    client->Activate();
    // LeaderBoardID is read here once for the default view, while SubmitScoreToLB reads it at each
    // call; a later change reaches only the scores.
    client->SetDefaultLeaderboard(LeaderBoardID);
}

void PlayServicesHandler::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    // An absent key reads as "false", so a first run gets the interactive sign-in. A failed
    // sign-in never writes the key back, so "true" stays once stored.
    if (StaticVariables::Store().GetString(kAuthenticatedKey, "false") == "false") {
        SignIn();
    } else if (GameServicesClient* client = Client()) {
        // The answer may come after this handler is gone, so the callback holds a Ref and checks
        // it instead of capturing `this`.
        Ref<PlayServicesHandler> self(this);
        client->Authenticate(SignInMode::Silent, [self](bool success) {
            if (PlayServicesHandler* handler = self.Get()) handler->SignInCallback(success);
        });
    }
    // Set whatever the outcome, even without a client: one automatic attempt per created handler.
    IsCheckedSignIn = true;
}

void PlayServicesHandler::SignIn() {
    GameServicesClient* client = Client();
    if (!client || client->IsAuthenticated()) return;
    Ref<PlayServicesHandler> self(this);
    client->Authenticate(SignInMode::Interactive, [self](bool success) {
        if (PlayServicesHandler* handler = self.Get()) handler->SignInCallback(success);
    });
}

void PlayServicesHandler::SignInCallback(bool success) {
    if (!success) {
        Log::Info("game services: sign-in failed");
        return;
    }
    StaticVariables::Store().SetString(kAuthenticatedKey, "true");
}

void PlayServicesHandler::ShowLeaderBoards() {
    if (Authenticated()) {
        Client()->ShowLeaderboardUI();
        return;
    }
    // The view does not open once this sign-in succeeds, as SignInCallback only stores the flag;
    // the player has to ask again.
    SignIn();
    Log::Info("Cannot show leaderboard: not authenticated");
}

void PlayServicesHandler::ShowAchievements() {
    if (Authenticated()) {
        Client()->ShowAchievementsUI();
        return;
    }
    SignIn();
    Log::Info("Cannot show Achievements, not logged in");
}

void PlayServicesHandler::SubmitScoreToLB(int score) {
    // A score that arrives before sign-in is dropped, not queued.
    if (!Authenticated()) return;
    Client()->ReportScore(score, LeaderBoardID, [](bool success) {
        Log::Info(std::string("Score submitted to LB ") + (success ? "true" : "false"));
    });
}

void PlayServicesHandler::Check_UnlockAchievement(const std::string& AchievemntType) {
    if (!Authenticated()) return;
    Client()->ReportProgress(AchievemntType, 100.0, [](bool success) {
        Log::Info(std::string("Achievement unlocked ") + (success ? "true" : "false"));
    });
}

void PlayServicesHandler::CheckAchivements() {
    const int n = StaticVariables::_iSelectedLevel();
    // The tests are cumulative: level 35 reports the 10 and 30 achievements, not the 50. Nothing
    // records earlier reports, so each call sends them again.
    if (n >= 10) Check_UnlockAchievement(Achievement10Levels);
    if (n >= 30) Check_UnlockAchievement(Achievement30Levels);
    if (n >= 50) Check_UnlockAchievement(Achievement50Levels);
}

void PlayServicesHandler::OncallAchievement(const std::string& AID) {
    Check_UnlockAchievement(AID);
}

}  // namespace sw::game
