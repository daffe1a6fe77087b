/*
 * Feeds RunStatistics made-up frame times and a fake allocation counter, then checks the figures
 * for the whole run and for the latest frames. A frame is BeginFrame, AddSimulation, AddRender if
 * it was drawn, and EndFrame.
 */
#include "app/RunStatistics.h"

#include <gtest/gtest.h>

namespace
{
// A running total that is never reset. Frames raises it between BeginFrame and EndFrame, so a
// frame's own share is the difference.
std::uint64_t s_Allocations = 0;

std::uint64_t Allocations()
{
    return s_Allocations;
}

// Frames whose Tick takes `tickMs` and makes `allocations`, drawn on the CPU in 2 ms.
void Frames(App::RunStatistics& stats, int count, std::uint64_t allocations, double tickMs)
{
    for (int i = 0; i < count; ++i)
    {
        stats.BeginFrame();
        stats.AddSimulation(tickMs);
        s_Allocations += allocations;
        stats.AddRender(2.0);
        stats.EndFrame(tickMs + 2.0);
    }
}

TEST(RunStatistics, TheLiveFiguresAreTheLatestFramesOfWhatTheStatsFileReads)
{
    App::RunStatistics stats(600);
    stats.SetAllocationCounter(&Allocations);
    Frames(stats, 300, 40, 8.0); // loading: slow and allocating
    Frames(stats, 240, 0, 1.0);  // steady

    const App::RunStatistics::Figures whole = stats.Whole();
    // 300 of the 540 frames took 8 ms, so the median of the whole run still lies among the loading
    // ones.
    EXPECT_DOUBLE_EQ(whole.SimulationMsMedian, 8.0);
    // The fallback of -1 turns a missing figure into a failed comparison.
    EXPECT_DOUBLE_EQ(whole.AllocationsPerFrame.value_or(-1.0), 40.0);
    const App::RunStatistics::Figures live = stats.Recent(240);
    EXPECT_DOUBLE_EQ(live.SimulationMsMedian, 1.0);
    EXPECT_DOUBLE_EQ(live.SimulationMsP95, 1.0);
    // 1 ms of simulation plus 2 ms of drawing.
    EXPECT_DOUBLE_EQ(live.FrameMsMedian, 3.0);
    EXPECT_DOUBLE_EQ(live.RenderCpuMsMedian.value_or(-1.0), 2.0);
    EXPECT_DOUBLE_EQ(live.AllocationsPerFrame.value_or(-1.0), 0.0);
    EXPECT_GT(live.CurrentRssMb, 1.0);
    EXPECT_GE(live.MaxRssMb, live.CurrentRssMb);
}

TEST(RunStatistics, WithoutACounterOrADrawnFrameThoseFiguresAreUnknown)
{
    App::RunStatistics stats(16);
    stats.BeginFrame();
    stats.AddSimulation(1.5);
    stats.EndFrame(1.5);
    const App::RunStatistics::Figures figures = stats.Whole();
    EXPECT_FALSE(stats.CountsAllocations());
    // Unknown is an empty optional, not a zero that would read as a measurement.
    EXPECT_FALSE(figures.AllocationsPerFrame);
    EXPECT_FALSE(figures.RenderCpuMsMedian);
    EXPECT_DOUBLE_EQ(figures.SimulationMsP95, 1.5);
}
} // namespace
