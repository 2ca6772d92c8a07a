#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/game_services_client.hpp"

namespace sw {

class MainThreadQueue;

/// Scripted game services for tests: sign-in answers as told (at once, through the
/// main-thread queue, or only when the test says so), and every request is recorded.
class FakeGameServices final : public GameServicesClient {
  public:
    struct SignInRequest {
        SignInMode mode;
        bool answered;
    };

    explicit FakeGameServices(MainThreadQueue& mainThread) : mainThread_(mainThread) {}

    /// What the next sign-ins answer.
    bool signInSucceeds = true;
    /// False: sign-ins wait for AnswerSignIn instead of answering by themselves.
    bool answerSignInAtOnce = true;
    /// What score and progress reports answer.
    bool reportsSucceed = true;

    void Initialize(const GameServicesConfig& config) override;
    void Activate() override { active_ = true; }
    void SetDefaultLeaderboard(const std::string& leaderboardId) override {
        defaultLeaderboard_ = leaderboardId;
    }
    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(SignInMode mode, ResultCallback done) override;
    void ShowLeaderboardUI() override { ++leaderboardViews_; }
    void ShowAchievementsUI() override { ++achievementViews_; }
    void ReportProgress(const std::string& achievementId, double percent,
                        ResultCallback done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     ResultCallback done) override;

    /// Answers the oldest waiting sign-in with `success`; false when none waits.
    bool AnswerSignIn(bool success);
    /// Signs the player in or out without any request (a test's starting point).
    void SetAuthenticated(bool value) { authenticated_ = value; }

    int initializeCount() const { return initializeCount_; }
    const GameServicesConfig& config() const { return config_; }
    bool active() const { return active_; }
    const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }
    const std::vector<SignInRequest>& signIns() const { return signIns_; }
    const std::vector<std::pair<std::string, std::int64_t>>& scores() const { return scores_; }
    const std::vector<std::pair<std::string, double>>& progress() const { return progress_; }
    int leaderboardViewsShown() const { return leaderboardViews_; }
    int achievementViewsShown() const { return achievementViews_; }

  private:
    void Answer(ResultCallback done, bool success);

    MainThreadQueue& mainThread_;
    GameServicesConfig config_;
    int initializeCount_ = 0;
    bool active_ = false;
    bool authenticated_ = false;
    std::string defaultLeaderboard_;
    std::vector<SignInRequest> signIns_;
    std::vector<ResultCallback> waiting_;  // index-parallel to the unanswered signIns_
    std::vector<std::pair<std::string, std::int64_t>> scores_;
    std::vector<std::pair<std::string, double>> progress_;
    int leaderboardViews_ = 0;
    int achievementViews_ = 0;
};

}  // namespace sw
