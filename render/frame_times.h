#pragma once
// The last few seconds of frame times, for the F3 overlay and the benchmark.

#include <cstddef>
#include <vector>

namespace rs {

class FrameTimes {
  public:
    explicit FrameTimes(size_t capacity = 120) : capacity_(capacity) {}

    void Add(double milliseconds);
    double median() const { return percentile(50); }
    // The time that `share` percent of the frames kept stay within (nearest rank).
    double percentile(double share) const;
    double worst() const;
    double mean() const;
    size_t count() const { return samples_.size(); }

  private:
    size_t capacity_;
    size_t next_ = 0;
    std::vector<double> samples_;
};

}  // namespace rs
