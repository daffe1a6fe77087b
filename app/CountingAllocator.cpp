#include "app/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The executable's operator new, counting each allocation: one relaxed increment, cheap enough to
// leave on in every run, so the statistics say what a player's machine spends.
namespace
{
// The one counter of the process, as the allocator it counts is one.
std::atomic<std::uint64_t> s_Allocations{0};

void* Counted(std::size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1))
    {
        return p;
    }
    throw std::bad_alloc();
}

void* CountedAligned(std::size_t size, std::align_val_t align)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded != 0 ? rounded : a))
    {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

namespace App
{
std::uint64_t CountedAllocations()
{
    return s_Allocations.load(std::memory_order_relaxed);
}
} // namespace App

void* operator new(std::size_t size)
{
    return Counted(size);
}
void* operator new[](std::size_t size)
{
    return Counted(size);
}
void* operator new(std::size_t size, std::align_val_t a)
{
    return CountedAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a)
{
    return CountedAligned(size, a);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Counted(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Counted(size);
    }
    catch (...)
    {
        return nullptr;
    }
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
