/*
 * Advances the engine in steps of one fixed frame time and turns requests given in frames or
 * seconds into that single step. RunSeconds checks the span, converts it to a frame count and
 * hands it to RunFrames, which goes through Frame, so the quit test and the count of frames run
 * stay in one place.
 */
#include "frontend/headless/headless_runner.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/services/host_activity.hpp"

namespace sw {
namespace {

std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

HeadlessRunner::HeadlessRunner(Engine& engine, double frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds > 0.0 ? frameSeconds : kDefaultFrameSeconds) {}

void HeadlessRunner::Frame() {
    if (finished()) return;
    engine_.Frame(frameSeconds_);
    ++framesRun_;
}

void HeadlessRunner::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !finished(); ++i) Frame();
}

bool HeadlessRunner::finished() const {
    const HostActivity* activity = engine_.Service<HostActivity>();
    return activity && activity->finishing();
}

// Written as a positive range test so that NaN, which fails every comparison, falls through to the
// refusal.
std::string HeadlessRunner::FrameTimeRefusal(double seconds) {
    if (seconds > 0.0 && seconds <= kMaxFrameSeconds) return {};
    return "a frame time must be more than 0 and at most " + FormatSeconds(kMaxFrameSeconds) +
           " s, got " + FormatSeconds(seconds);
}

std::string HeadlessRunner::SpanRefusal(double seconds) {
    if (seconds >= 0.0 && seconds <= kMaxRunSeconds) return {};
    return "a span to run must be from 0 to " + FormatSeconds(kMaxRunSeconds) + " s, got " +
           FormatSeconds(seconds);
}

void HeadlessRunner::RunSeconds(double seconds) {
    // NaN and 1e300 would turn into some arbitrary frame count below.
    if (const std::string refusal = SpanRefusal(seconds); !refusal.empty()) {
        throw std::invalid_argument(refusal);
    }
    // A zero span must leave here, before the minimum of one frame below would apply to it.
    if (seconds <= 0.0) return;
    // Round to the nearest whole frame, tolerating the error of a decimal like 0.1.
    auto frames = static_cast<std::int64_t>(std::llround(seconds / frameSeconds_));
    // At 1/60 s a frame, 0.1 s gives 6 frames, while 0.001 s rounds to 0 and is raised to 1.
    if (frames < 1) frames = 1;
    RunFrames(frames);
}

double HeadlessRunner::elapsed() const {
    return engine_.clock().unscaledTime();
}

}  // namespace sw
