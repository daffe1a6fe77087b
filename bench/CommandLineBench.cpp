/*
 * Times ParseCommandLine on a fixed list of seven arguments and reports its heap allocations per
 * call.
 */
#include "app/CommandLine.h"
#include "bench/AllocCounter.h"

#include <benchmark/benchmark.h>

// Start-up cost of reading a typical runner line.
static void BM_ParseCommandLine(benchmark::State& state)
{
    // Built once outside the loop, so its own strings are neither timed nor counted.
    const std::vector<std::string> args{"--headless", "--mode", "level", "--level", "9003", "--seed", "5"};
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        auto r = App::ParseCommandLine(args);
        benchmark::DoNotOptimize(r);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_parse"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParseCommandLine);
