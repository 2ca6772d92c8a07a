#pragma once

namespace sw {

/// Splits the time of drawn frames into whole simulation frames of a fixed length, so a run
/// is simulated alike however often it is drawn: 1/30 s drawn frames run two 1/60 s
/// simulation frames each, 1/144 s ones run one every second or third.
class FrameAccumulator {
  public:
    /// `simulationSeconds` > 0: the length of one simulation frame.
    explicit FrameAccumulator(double simulationSeconds) : step_(simulationSeconds) {}

    /// Adds a drawn frame of `seconds`; returns the simulation frames now due.
    int Add(double seconds) {
        pending_ += seconds;
        // A hair of slack, so sixty frames of 1/60 s make exactly sixty frames.
        int due = 0;
        while (pending_ + 1e-9 >= step_) {
            pending_ -= step_;
            ++due;
        }
        return due;
    }
    double step() const { return step_; }

  private:
    double step_;
    double pending_ = 0.0;
};

}  // namespace sw
