/*
 * Keeps one series of samples each for frame time, simulation, drawing and allocations, and turns
 * them into medians and 95th percentiles on request. BeginFrame and EndFrame must enclose the
 * frame, since allocations are the difference between the two counter readings.
 */
#include "app/RunStatistics.h"

#include "app/ResidentMemory.h"

#include <algorithm>

namespace App
{
RunStatistics::RunStatistics(std::size_t capacity)
    : m_Frame(capacity), m_Simulation(capacity), m_Render(capacity), m_Allocations(capacity)
{
    // Room for a full series up front keeps the percentile calls from having to grow the buffer.
    m_Scratch.reserve(m_Frame.Capacity());
}

void RunStatistics::BeginFrame()
{
    m_AllocationsBefore = m_Counter != nullptr ? m_Counter() : 0;
}

void RunStatistics::EndFrame(double frameMilliseconds)
{
    m_Frame.Add(frameMilliseconds);
    if (m_Counter != nullptr)
    {
        // Readings of 1500 and 1512 record 12.
        m_Allocations.Add(static_cast<double>(m_Counter() - m_AllocationsBefore));
    }
}

RunStatistics::Figures RunStatistics::Whole() const
{
    return Recent(m_Frame.Capacity());
}

// Const, yet it writes m_Scratch, so two threads must not call it at once.
RunStatistics::Figures RunStatistics::Recent(std::size_t frames) const
{
    Figures figures;
    figures.FrameMsMedian = m_Frame.RecentPercentile(0.5, frames, m_Scratch);
    figures.FrameMsP95 = m_Frame.RecentPercentile(0.95, frames, m_Scratch);
    figures.SimulationMsMedian = m_Simulation.RecentPercentile(0.5, frames, m_Scratch);
    figures.SimulationMsP95 = m_Simulation.RecentPercentile(0.95, frames, m_Scratch);
    if (m_Render.Frames() > 0)
    {
        figures.RenderCpuMsMedian = m_Render.RecentPercentile(0.5, frames, m_Scratch);
    }
    if (m_Counter != nullptr)
    {
        figures.AllocationsPerFrame = m_Allocations.RecentPercentile(0.5, frames, m_Scratch);
    }
    figures.CurrentRssMb = ResidentMemory::CurrentMegabytes();
    // The kernel's high-water mark is brought up to date lazily; the peak is at least what is held now.
    figures.MaxRssMb = std::max(ResidentMemory::MaxMegabytes(), figures.CurrentRssMb);
    return figures;
}
} // namespace App
