/*
 * Keeps frame times in a ring that overwrites its oldest entry once full, and answers percentiles
 * from a sorted copy.
 */
#include "app/FrameStatistics.h"

#include <algorithm>
#include <cmath>

namespace App
{
FrameStatistics::FrameStatistics(std::size_t capacity)
{
    m_Times.reserve(std::max<std::size_t>(capacity, 1));
}

void FrameStatistics::Add(double frameMs)
{
    ++m_Frames;
    // The reserved capacity, at least 1, is the ring's size.
    if (m_Times.size() < m_Times.capacity())
    {
        m_Times.push_back(frameMs);
        return;
    }
    m_Times[m_Next] = frameMs;
    m_Next = (m_Next + 1) % m_Times.size();
}

double FrameStatistics::Percentile(double fraction) const
{
    if (m_Times.empty())
    {
        return 0.0;
    }
    std::vector<double> sorted = m_Times;
    std::sort(sorted.begin(), sorted.end());
    // Of 10 times, 0.95 gives rank 10 and index 9; 0 gives index 0.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}
} // namespace App
