#pragma once

#include <cstdint>
#include <string>

namespace sw {

class Engine;

/// Runs the engine's frame loop on the virtual clock at a fixed frame time, so a run is
/// exactly repeatable.
class HeadlessRunner {
  public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
    /// Longest frame time a run may ask for, seconds; longer frames skip physics.
    static constexpr double kMaxFrameSeconds = 1.0;
    /// Longest span one request may run, seconds of frame time (a week).
    static constexpr double kMaxRunSeconds = 7.0 * 24.0 * 3600.0;
    /// Most frames one request may run (a week at 60 frames a second, and then some).
    static constexpr std::int64_t kMaxRunFrames = 50'000'000;

    /// Why `seconds` is no frame time (0 < seconds <= kMaxFrameSeconds); "" when it is.
    static std::string FrameTimeRefusal(double seconds);
    /// Why `seconds` is no span to run (0 <= seconds <= kMaxRunSeconds); "" when it is.
    static std::string SpanRefusal(double seconds);

    explicit HeadlessRunner(Engine& engine, double frameSeconds = kDefaultFrameSeconds);

    Engine& engine() { return engine_; }
    double frameSeconds() const { return frameSeconds_; }

    /// Runs one frame; nothing once the game has quit.
    void Frame();
    /// The game has quit (the exit page's Yes): no more frames run.
    bool finished() const;
    /// Runs `count` frames, fewer when the game quits on the way.
    void RunFrames(std::int64_t count);
    /// Runs frames until `seconds` of unscaled frame time have passed (rounded to whole
    /// frames, at least one for a positive span). Throws std::invalid_argument for a span
    /// SpanRefusal refuses, rather than running some other number of frames.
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
