/*
 * Keeps the latest samples in a ring and computes statistics on demand; once it is full, next_
 * marks the oldest sample, the one Add overwrites.
 */
#include "render/frame_times.h"

#include <algorithm>
#include <numeric>

namespace rs {

void FrameTimes::Add(double milliseconds) {
    if (samples_.size() < capacity_) {
        samples_.push_back(milliseconds);
        return;
    }
    samples_[next_] = milliseconds;
    next_ = (next_ + 1) % capacity_;
}

double FrameTimes::percentile(double share) const {
    if (samples_.empty())
        return 0;
    std::vector<double> sorted = samples_;
    // With 120 samples, share 50 picks index 60, and share 100 gives 120, capped to 119.
    // nth_element reorders its input, hence the copy.
    const double rank = std::clamp(share, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size());
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(rank));
    auto at = sorted.begin() + static_cast<std::ptrdiff_t>(index);
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

double FrameTimes::worst() const {
    return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

double FrameTimes::mean() const {
    if (samples_.empty())
        return 0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / samples_.size();
}

}  // namespace rs
