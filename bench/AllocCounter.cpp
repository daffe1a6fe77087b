/*
 * Replaces the global new and delete so that each request for memory through them adds one to a
 * shared counter, which AllocationCount reads. The new forms go through two helpers, one for plain
 * and one for over-aligned memory; the deletes free without counting, so freeing never lowers the
 * figure.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::uint64_t> s_Allocations{0};

void* CountedAlloc(std::size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so at least one byte is asked
    // for.
    if (void* p = std::malloc(size ? size : 1))
    {
        return p;
    }
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    // Rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 give 35
    // / 16 * 16 = 32.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a))
    {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

namespace Bench
{
std::uint64_t AllocationCount()
{
    return s_Allocations.load(std::memory_order_relaxed);
}
} // namespace Bench

void* operator new(std::size_t size)
{
    return CountedAlloc(size);
}
void* operator new[](std::size_t size)
{
    return CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t a)
{
    return CountedAlignedAlloc(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a)
{
    return CountedAlignedAlloc(size, a);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
// Memory from aligned_alloc goes back through free as well, so the alignment isn't needed.
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
