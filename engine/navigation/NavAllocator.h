#pragma once

namespace Engine
{
// Routes Recast's and Detour's allocations through the global operator new/delete, so navigation
// memory shows up in the same heap accounting as the rest of the engine (the benchmarks' allocation
// counters included). Idempotent; every navigation entry point calls it before its first Recast or
// Detour allocation.
void InstallNavAllocator();
} // namespace Engine
