/*
 * Turns a test's chosen mode into settings for the simulated network, then steers single loads.
 * The mode sets the fill rate and the reward at construction. After that each load takes the front
 * of the queue of scripted answers, and falls back on the simulated network's own answer once that
 * queue is empty.
 */
#include "platform/services/fake_ad_network.hpp"

#include <cstdlib>

namespace sw {
namespace {

AdNetworkSettings FakeSettings(FakeAdNetwork::Mode mode) {
    AdNetworkSettings s;
    s.loadSeconds = 0;
    s.retrySeconds = 0;
    s.closeByItself = false;
    s.rewardVideos = mode != FakeAdNetwork::Mode::NoReward;
    s.fillRate = mode == FakeAdNetwork::Mode::NoFill ? 0.0 : 1.0;
    s.houseAds = {"TEST AD"};
    return s;
}

}  // namespace

FakeAdNetwork::FakeAdNetwork(Engine& engine, Mode mode, double lateSeconds)
    : SimulatedAdNetwork(engine, FakeSettings(mode)), mode_(mode), lateSeconds_(lateSeconds) {
    // A rewarded video that found no fill would otherwise try again every frame.
    if (mode == Mode::NoFill) settings().retrySeconds = 1e9;
}

bool FakeAdNetwork::ParseMode(const std::string& text, Mode& mode, double& lateSeconds) {
    lateSeconds = 0;
    if (text == "fill")
        mode = Mode::Fill;
    else if (text == "nofill")
        mode = Mode::NoFill;
    else if (text == "noreward")
        mode = Mode::NoReward;
    else if (text.rfind("late@", 0) == 0) {
        const std::string when = text.substr(5);
        char* end = nullptr;
        const double seconds = std::strtod(when.c_str(), &end);
        if (when.empty() || *end != '\0' || seconds < 0) return false;
        mode = Mode::Late;
        lateSeconds = seconds;
    } else {
        return false;
    }
    return true;
}

void FakeAdNetwork::QueueLoad(bool filled, double seconds) {
    queued_.push_back({.filled = filled, .seconds = seconds});
}

SimulatedAdNetwork::LoadOutcome FakeAdNetwork::NextLoad(Format format) {
    if (!queued_.empty()) {
        const LoadOutcome next = queued_.front();
        queued_.pop_front();
        return next;
    }
    LoadOutcome outcome = SimulatedAdNetwork::NextLoad(format);
    // Only the delay is replaced; whether the load fills stays as the simulated network decided.
    if (mode_ == Mode::Late) outcome.seconds = lateSeconds_;
    return outcome;
}

}  // namespace sw
