/*
 * Wraps each Application::Tick in its own allocation scope and sums the results, so the reported
 * average leaves out allocations made outside the tick.
 */
#include "bench/support/FrameLoop.h"

#include "bench/AllocCounter.h"

#include <cstdint>

namespace Bench
{
void TickFrames(benchmark::State& state, Engine::Application& app, float frameSeconds)
{
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        AllocationScope scope;
        app.Tick(frameSeconds);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
} // namespace Bench
