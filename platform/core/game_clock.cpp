/*
 * Advances scaled, unscaled and physics time as compensated sums; BeginFrame moves the first two
 * once a frame, EndPhysicsStep the third once a step.
 */
#include "platform/core/game_clock.hpp"

#include <cmath>

namespace sw {

double GameClock::Add(Sum& sum, double value) {
    // Neumaier summation: raw + carry is the correctly rounded total of all terms.
    double t = sum.raw + value;
    // The larger operand dominates t, so subtracting t from it first recovers the low bits of the
    // smaller one that rounding dropped.
    if (std::fabs(sum.raw) >= std::fabs(value)) {
        sum.carry += (sum.raw - t) + value;
    } else {
        sum.carry += (value - t) + sum.raw;
    }
    sum.raw = t;
    return sum.raw + sum.carry;
}

void GameClock::BeginFrame(double frameSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = frameSeconds;
    deltaTime_ = frameSeconds * timeScale_;
    unscaledTime_ = Add(unscaledSum_, frameSeconds);
    time_ = Add(timeSum_, deltaTime_);
}

void GameClock::EndPhysicsStep() {
    inPhysicsStep_ = false;
    fixedTime_ = Add(fixedSum_, fixedDeltaTime_);
}

double GameClock::realtimeSinceStartup() const {
    return realtime_ ? realtime_() : unscaledTime_;
}

}  // namespace sw
