#pragma once

#include <cstddef>
#include <vector>

namespace sw {

/// The nearest-rank `fraction` quantile (0.5 median, 0.99, 1 the largest) of `samples`:
/// the smallest sample with at least that fraction at or below it; 0 when empty.
double NearestRankQuantile(std::vector<double> samples, double fraction);

/// Recent frame times, for the frame-time overlay and the benchmark's figures.
class FrameStats {
  public:
    explicit FrameStats(std::size_t capacity = 240) : capacity_(capacity) {}

    /// Records one frame that took `seconds` of wall time.
    void Add(double seconds);
    /// The `fraction` quantile (0.5 median, 0.99) of the frames kept, seconds; 0 when empty.
    double Quantile(double fraction) const;
    double last() const {
        return samples_.empty() ? 0.0 : samples_[(next_ + samples_.size() - 1) % samples_.size()];
    }
    std::size_t count() const { return samples_.size(); }
    void Clear() {
        samples_.clear();
        next_ = 0;
    }

  private:
    std::size_t capacity_;
    std::vector<double> samples_;
    std::size_t next_ = 0;
};

}  // namespace sw
