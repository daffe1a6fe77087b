#pragma once

#include <cstdint>

namespace Bench
{
// Heap allocations made through the global operator new since the process started.
// The benchmark executable replaces operator new to count them.
std::uint64_t AllocationCount();

// Counts the allocations made between construction and Stop().
class AllocationScope
{
  public:
    AllocationScope() : m_Start(AllocationCount()) {}
    std::uint64_t Stop() const { return AllocationCount() - m_Start; }

  private:
    std::uint64_t m_Start;
};
} // namespace Bench
