#pragma once

#include "app/CountingAllocator.h"
#include "app/FrameStatistics.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace App
{
// What a run spends, measured once per frame by the GameShell's loop and read by both the stats
// file (--stats-json, over the whole run) and the F2 window (live, over the latest frames): the
// frame, the Tick (simulation), the CPU side of drawing, the allocations made in the frame, and the
// resident memory. Computing the figures allocates nothing after construction.
class RunStatistics
{
  public:
    struct Figures
    {
        double FrameMsMedian = 0.0;
        double FrameMsP95 = 0.0;
        double SimulationMsMedian = 0.0;
        double SimulationMsP95 = 0.0;
        std::optional<double> RenderCpuMsMedian;   // none while no frame was drawn
        std::optional<double> AllocationsPerFrame; // the median frame's; none without a counter
        double MaxRssMb = 0.0;
        double CurrentRssMb = 0.0;
    };

    explicit RunStatistics(std::size_t capacity = 36000);

    // Without a counter the allocations are not known (libraries, tests and benchmarks).
    void SetAllocationCounter(AllocationCounter counter) { m_Counter = counter; }
    bool CountsAllocations() const { return m_Counter != nullptr; }

    void BeginFrame();
    void AddSimulation(double milliseconds) { m_Simulation.Add(milliseconds); }
    void AddRender(double milliseconds) { m_Render.Add(milliseconds); }
    // The frame's time, and the allocations made since BeginFrame.
    void EndFrame(double frameMilliseconds);

    // Over every kept frame (the stats file), or over the latest `frames` of each (the live figures).
    Figures Whole() const;
    Figures Recent(std::size_t frames) const;

    const FrameStatistics& Frame() const { return m_Frame; }
    const FrameStatistics& Simulation() const { return m_Simulation; }
    const FrameStatistics& Render() const { return m_Render; }
    const FrameStatistics& Allocations() const { return m_Allocations; }

  private:
    FrameStatistics m_Frame;
    FrameStatistics m_Simulation;
    FrameStatistics m_Render;
    FrameStatistics m_Allocations;
    AllocationCounter m_Counter = nullptr;
    std::uint64_t m_AllocationsBefore = 0;
    mutable std::vector<double> m_Scratch;
};
} // namespace App
