#include "frontend/desktop/frame_stats.hpp"

#include <algorithm>
#include <cmath>

namespace sw {

void FrameStats::Add(double seconds) {
    if (capacity_ == 0) return;
    if (samples_.size() < capacity_) {
        samples_.push_back(seconds);
        next_ = samples_.size() % capacity_;
        return;
    }
    samples_[next_] = seconds;
    next_ = (next_ + 1) % capacity_;
}

double FrameStats::Quantile(double fraction) const {
    if (samples_.empty()) return 0.0;
    std::vector<double> sorted(samples_);
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest sample with at least `fraction` of samples at or below it.
    const double rank =
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace sw
