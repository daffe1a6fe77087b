#pragma once

#include <cstddef>
#include <cstdint>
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
    // Over the kept frames; 0 without any. `fraction` in 0..1 (0.5 the median, 0.95 the 95th percentile),
    // nearest rank.
    double Percentile(double fraction) const;
    double Median() const { return Percentile(0.5); }

  private:
    std::vector<double> m_Times;
    std::size_t m_Next = 0;
    std::int64_t m_Frames = 0;
};
} // namespace App
