#pragma once

#include <cstdint>
#include <functional>

namespace sw {

/// The game's clocks. Game time is kept in double precision and summed with compensation
/// so that a run of equal frames lands on exact multiples (180 × 1/60 s is exactly 3 s).
class GameClock {
  public:
    /// Fixed physics step, seconds.
    static constexpr double kFixedDeltaTime = 0.02;

    /// Seconds of game time since start (scaled).
    double time() const { return time_; }
    /// Scaled seconds of this frame; the step length while physics steps run.
    double deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Seconds of this frame before scaling.
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Sum of unscaled frame times.
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    /// 0 freezes game time, physics, delayed calls, routines and tweens; real time goes on.
    /// Fastest time scale; beyond it a frame owes more physics than one frame can run.
    static constexpr double kMaxTimeScale = 100.0;
    void timeScale(double scale) {
        timeScale_ = scale > 0.0 ? (scale < kMaxTimeScale ? scale : kMaxTimeScale) : 0.0;
    }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    /// Game time at the current physics step (advances by the step while steps run).
    double fixedTime() const { return fixedTime_; }
    /// Frames begun since start; the first frame is number 1.
    std::int64_t frameCount() const { return frameCount_; }
    /// Seconds of real time since start; the headless runner feeds it virtual frame time.
    double realtimeSinceStartup() const;
    bool inPhysicsStep() const { return inPhysicsStep_; }
    /// A game time `t` counts as reached when the clock is within this of it. A microsecond
    /// absorbs the rounding of delays written as floats (0.1f is a little over 0.1 s).
    static constexpr double kEpsilon = 1e-6;

    /// Real-time source; by default the sum of unscaled frame times.
    void SetRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }

    // Driven by the engine's frame.
    void BeginFrame(double frameSeconds);
    void BeginPhysicsStep() { inPhysicsStep_ = true; }
    void EndPhysicsStep();

  private:
    // Each clock keeps a raw sum and its rounding carry; the visible value is their sum.
    struct Sum {
        double raw = 0.0, carry = 0.0;
    };
    static double Add(Sum& sum, double value);

    Sum timeSum_, unscaledSum_, fixedSum_;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double timeScale_ = 1.0;
    double fixedDeltaTime_ = kFixedDeltaTime;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
    std::function<double()> realtime_;
};

}  // namespace sw
