/*
 * Keeps the most recent samples in a ring and sorts a copy of them for quantiles.
 */
#include "frontend/desktop/frame_stats.hpp"

#include <algorithm>
#include <cmath>

namespace sw {

void FrameStats::Add(double seconds) {
    if (capacity_ == 0) return;
    if (samples_.size() < capacity_) {
        samples_.push_back(seconds);
        // Becomes 0 on the push that fills the ring, so the next sample replaces the oldest.
        next_ = samples_.size() % capacity_;
        return;
    }
    samples_[next_] = seconds;
    next_ = (next_ + 1) % capacity_;
}

double NearestRankQuantile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const double rank =
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(samples.size()));
    // Ranks count from 1: 0.99 of 240 samples gives ceil(237.6) = 238, index 237.
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

double FrameStats::Quantile(double fraction) const {
    return NearestRankQuantile(samples_, fraction);
}

}  // namespace sw
