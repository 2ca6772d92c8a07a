#include "frontend/headless/headless_runner.hpp"

#include <cmath>

#include "platform/core/engine.hpp"

namespace sw {

HeadlessRunner::HeadlessRunner(Engine& engine, double frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds > 0.0 ? frameSeconds : kDefaultFrameSeconds) {}

void HeadlessRunner::Frame() {
    engine_.Frame(frameSeconds_);
    ++framesRun_;
}

void HeadlessRunner::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) Frame();
}

void HeadlessRunner::RunSeconds(double seconds) {
    if (seconds <= 0.0) return;
    // Round to the nearest whole frame, tolerating the error of a decimal like 0.1.
    auto frames = static_cast<std::int64_t>(std::llround(seconds / frameSeconds_));
    if (frames < 1) frames = 1;
    RunFrames(frames);
}

double HeadlessRunner::elapsed() const {
    return engine_.clock().unscaledTime();
}

}  // namespace sw
