#pragma once

#include <cstdint>

namespace App
{
// Heap allocations made through operator new since the process started. The game executable
// replaces operator new to count them (CountingAllocator.cpp, linked into it alone); libraries,
// tests and benchmarks that link the shell without it hand it no counter.
using AllocationCounter = std::uint64_t (*)();

std::uint64_t CountedAllocations();
} // namespace App
