#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace App
{
// Frame times of a run for the stats file: every frame counts, the times of the last Capacity
// frames are kept (a long session does not grow without end). Adding never allocates once the
// buffer is made.
class FrameStatistics
{
  public:
    explicit FrameStatistics(std::size_t capacity = 36000);

    void Add(double frameMs);
    std::int64_t Frames() const { return m_Frames; }
    std::size_t Kept() const { return m_Times.size(); }
    std::size_t Capacity() const { return m_Times.capacity(); }
    // Over the kept frames; 0 without any. `fraction` in 0..1 (0.5 the median, 0.95 the 95th percentile),
    // nearest rank.
    double Percentile(double fraction) const;
    double Median() const { return Percentile(0.5); }
    // The same over the latest `frames` kept frames, sorted in `scratch`, which allocates nothing
    // when it holds that many already.
    double RecentPercentile(double fraction, std::size_t frames, std::vector<double>& scratch) const;
    // The latest kept values, oldest first, as many as `out` holds; how many were written.
    std::size_t CopyRecent(std::span<float> out) const;

  private:
    // The value `back` frames before the latest (0: the latest).
    double Back(std::size_t back) const;

    std::vector<double> m_Times;
    std::size_t m_Next = 0;
    std::int64_t m_Frames = 0;
};
} // namespace App
