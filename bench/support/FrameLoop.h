#pragma once

#include "engine/app/Application.h"

#include <benchmark/benchmark.h>

namespace Bench
{
// Ticks the application once an iteration and reports the heap allocations of a frame
// ("allocs_per_frame"), which must stay 0 in steady state.
void TickFrames(benchmark::State& state, Engine::Application& app, float frameSeconds = 1.0f / 60.0f);
} // namespace Bench
