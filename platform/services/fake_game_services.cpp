/*
 * Records requests for a test to inspect and posts their answers to the main-thread queue, so no
 * callback runs inside the call that asked. A sign-in is answered straight away or parked in
 * waiting_ until AnswerSignIn takes the oldest.
 */
#include "platform/services/fake_game_services.hpp"

#include "platform/core/main_thread_queue.hpp"

namespace sw {

void FakeGameServices::Initialize(const GameServicesConfig& config) {
    config_ = config;
    ++initializeCount_;
}

void FakeGameServices::Authenticate(SignInMode mode, ResultCallback done) {
    signIns_.push_back(SignInRequest{mode, answerSignInAtOnce});
    if (!answerSignInAtOnce) {
        waiting_.push_back(std::move(done));
        return;
    }
    // A failed sign-in leaves a signed-in player signed in. The state is updated before the
    // callback is posted, so the callback already sees it.
    authenticated_ = authenticated_ || signInSucceeds;
    Answer(std::move(done), signInSucceeds);
}

bool FakeGameServices::AnswerSignIn(bool success) {
    if (waiting_.empty()) return false;
    ResultCallback done = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    // Both lists grow in call order, so the first unanswered record belongs to the callback just
    // taken.
    for (auto& request : signIns_) {
        if (request.answered) continue;
        request.answered = true;
        break;
    }
    authenticated_ = authenticated_ || success;
    Answer(std::move(done), success);
    return true;
}

void FakeGameServices::ReportProgress(const std::string& achievementId, double percent,
                                      ResultCallback done) {
    progress_.emplace_back(achievementId, percent);
    Answer(std::move(done), reportsSucceed);
}

void FakeGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                   ResultCallback done) {
    scores_.emplace_back(leaderboardId, score);
    Answer(std::move(done), reportsSucceed);
}

void FakeGameServices::Answer(ResultCallback done, bool success) {
    if (!done) return;
    mainThread_.Post([done = std::move(done), success] { done(success); });
}

}  // namespace sw
