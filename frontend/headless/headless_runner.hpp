#pragma once

#include <cstdint>

namespace sw {

class Engine;

/// Runs the engine's frame loop on the virtual clock at a fixed frame time, so a run is
/// exactly repeatable.
class HeadlessRunner {
  public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    explicit HeadlessRunner(Engine& engine, double frameSeconds = kDefaultFrameSeconds);

    Engine& engine() { return engine_; }
    double frameSeconds() const { return frameSeconds_; }

    /// Runs one frame.
    void Frame();
    /// Runs `count` frames.
    void RunFrames(std::int64_t count);
    /// Runs frames until `seconds` of unscaled frame time have passed (rounded to whole
    /// frames, at least one for a positive span).
    void RunSeconds(double seconds);
    /// Unscaled seconds run so far.
    double elapsed() const;
    std::int64_t framesRun() const { return framesRun_; }

  private:
    Engine& engine_;
    double frameSeconds_;
    std::int64_t framesRun_ = 0;
};

}  // namespace sw
