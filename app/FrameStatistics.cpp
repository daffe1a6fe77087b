/*
 * Keeps frame times in a ring of fixed size and answers percentile and latest-value questions from
 * it. Add fills the vector up to its capacity and then overwrites the oldest value. Back turns an
 * age into an index, and the percentile and copy methods read through it, so neither depends on
 * where the ring starts.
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
    if (m_Times.size() < m_Times.capacity())
    {
        m_Times.push_back(frameMs);
        return;
    }
    m_Times[m_Next] = frameMs;
    m_Next = (m_Next + 1) % m_Times.size();
}

double FrameStatistics::Back(std::size_t back) const
{
    // Until the buffer is full the latest is at the end; after, just before m_Next.
    const std::size_t size = m_Times.size();
    // With 5 full slots and m_Next at 2 the latest is index 1, and back = 3 reads (1 + 5 - 3) % 5
    // = 3. The buffer must not be empty, since size divides.
    const std::size_t latest = size < m_Times.capacity() ? size - 1 : (m_Next + size - 1) % size;
    return m_Times[(latest + size - back % size) % size];
}

double FrameStatistics::Percentile(double fraction) const
{
    std::vector<double> sorted;
    return RecentPercentile(fraction, m_Times.size(), sorted);
}

double FrameStatistics::RecentPercentile(double fraction, std::size_t frames,
                                         std::vector<double>& scratch) const
{
    frames = std::min(frames, m_Times.size());
    if (frames == 0)
    {
        return 0.0;
    }
    scratch.clear();
    for (std::size_t back = frames; back-- > 0;)
    {
        scratch.push_back(Back(back));
    }
    std::sort(scratch.begin(), scratch.end());
    // 0.95 of 10 frames is rank ceil(9.5) = 10, so index 9; fraction 0 takes the smallest.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return scratch[std::min(index, frames - 1)];
}

std::size_t FrameStatistics::CopyRecent(std::span<float> out) const
{
    const std::size_t count = std::min(out.size(), m_Times.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        out[i] = static_cast<float>(Back(count - 1 - i));
    }
    return count;
}
} // namespace App
