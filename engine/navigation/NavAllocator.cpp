/*
 * Gives Detour and Recast allocation functions over the global heap, swapped in once even when
 * several threads call at the same time.
 */
#include "engine/navigation/NavAllocator.h"

#include <DetourAlloc.h>
#include <RecastAlloc.h>
#include <mutex>
#include <new>

namespace Engine
{
namespace
{
void* DetourAlloc(size_t size, dtAllocHint /*hint*/)
{
    // Zero bytes become one, and a failure returns null, which Detour tests for, instead of
    // throwing.
    return ::operator new(size ? size : 1, std::nothrow);
}

void* RecastAlloc(size_t size, rcAllocHint /*hint*/)
{
    return ::operator new(size ? size : 1, std::nothrow);
}

void NavFree(void* ptr)
{
    ::operator delete(ptr);
}
} // namespace

void InstallNavAllocator()
{
    static std::once_flag s_Once;
    std::call_once(s_Once,
                   []
                   {
                       dtAllocSetCustom(&DetourAlloc, &NavFree);
                       rcAllocSetCustom(&RecastAlloc, &NavFree);
                   });
}
} // namespace Engine
