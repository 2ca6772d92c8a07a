/*
 * Plays a remote configuration fetch from a script. FetchAsync only parks the caller's callback;
 * Poll, run by a frame hook, sets the scripted status once the game clock reaches the chosen time
 * and then calls it. Fetched values stay invisible to GetString until Activate copies them into
 * the active set.
 */
#include "platform/services/fake_remote_config.hpp"

#include <cstdlib>

#include "platform/core/engine.hpp"

namespace sw {

FakeRemoteConfig::FakeRemoteConfig(Engine& engine, Outcome outcome, double atSeconds,
                                   std::map<std::string, std::string> values)
    : engine_(engine), outcome_(outcome), at_(atSeconds), values_(std::move(values)) {
    // Checked at the start of each frame, where worker results are handed over too.
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this](double) { Poll(); });
}

FakeRemoteConfig::~FakeRemoteConfig() = default;

bool FakeRemoteConfig::ParseOutcome(const std::string& outcomeText, Outcome& outcome,
                                    double& atSeconds) {
    if (outcomeText == "none") {
        outcome = Outcome::Unavailable;
        atSeconds = 0;
        return true;
    }
    const auto at = outcomeText.find('@');
    if (at == std::string::npos) return false;
    const std::string kind = outcomeText.substr(0, at);
    const std::string when = outcomeText.substr(at + 1);
    char* end = nullptr;
    const double seconds = std::strtod(when.c_str(), &end);
    if (when.empty() || *end != '\0' || seconds < 0) return false;
    if (kind == "ok")
        outcome = Outcome::Success;
    else if (kind == "fail")
        outcome = Outcome::Error;
    else if (kind == "throttled")
        outcome = Outcome::Throttled;
    else if (kind == "pending")
        outcome = Outcome::Pending;
    else
        return false;
    atSeconds = seconds;
    return true;
}

void FakeRemoteConfig::CheckDependenciesAsync(std::function<void(RemoteConfigDependency)> done) {
    // Through the queue, as every service callback: the caller hears at the next frame.
    const auto status = outcome_ == Outcome::Unavailable ? RemoteConfigDependency::Unavailable
                                                         : RemoteConfigDependency::Available;
    engine_.mainThread().Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void FakeRemoteConfig::FetchAsync(double, std::function<void()> done) {
    ++fetchCount_;
    status_ = RemoteFetchStatus::Pending;
    pending_ = std::move(done);
}

void FakeRemoteConfig::Poll() {
    // The time is a point on the game clock, not a delay: with at_ 0.5, a fetch started at 3 s
    // ends at the next poll. kEpsilon lets a frame that falls short by a rounding error count as
    // on time.
    if (!pending_ || engine_.clock().time() + GameClock::kEpsilon < at_) return;
    switch (outcome_) {
        case Outcome::Success:
            status_ = RemoteFetchStatus::Success;
            fetched_ = true;
            break;
        case Outcome::Throttled:
            status_ = RemoteFetchStatus::Failure;
            failure_ = RemoteFetchFailure::Throttled;
            throttledUntil_ = engine_.localClock().Now().AddSeconds(3600);
            break;
        case Outcome::Pending:
            // The callback still runs, so the caller meets a fetch that came back without a
            // verdict.
            status_ = RemoteFetchStatus::Pending;
            break;
        default:
            status_ = RemoteFetchStatus::Failure;
            failure_ = RemoteFetchFailure::Error;
            break;
    }
    // Taken out and cleared before the call, so the callback can start another fetch without its
    // new entry being wiped, and the next frame does not run this one again.
    auto done = std::move(pending_);
    pending_ = nullptr;
    done();
}

bool FakeRemoteConfig::Activate() {
    if (!fetched_) return false;
    // True only when the active values really change: the first call after a successful fetch of a
    // non-empty set returns true, a repeat returns false.
    const bool changed = active_ != values_;
    active_ = values_;
    return changed;
}

std::string FakeRemoteConfig::GetString(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

}  // namespace sw
