#pragma once

// Private to the navigation module's .cpp files: the Detour side of NavMesh. Nothing outside
// engine/navigation includes this header.

#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <mutex>
#include <vector>

namespace Engine
{
namespace NavDetail
{
// Every walkable polygon carries this flag; Detour's default filter skips polygons with no flags.
inline constexpr unsigned short WalkFlag = 0x01;
inline constexpr int QueryNodes = 4096;

inline const float* Ptr(const Vec3& v)
{
    return &v.x;
}
inline Vec3 ToVec(const float* p)
{
    return {p[0], p[1], p[2]};
}
} // namespace NavDetail

struct NavMesh::Impl
{
    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // A query object lent from the pool for as long as it lives.
    class Lease
    {
      public:
        explicit Lease(const Impl& impl) : m_Impl(impl), m_Query(impl.Acquire()) {}
        ~Lease() { m_Impl.Release(m_Query); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        dtNavMeshQuery* operator->() const { return m_Query; }
        dtNavMeshQuery* Get() const { return m_Query; }
        explicit operator bool() const { return m_Query != nullptr; }

      private:
        const Impl& m_Impl;
        dtNavMeshQuery* m_Query;
    };

    dtNavMeshQuery* Acquire() const;
    void Release(dtNavMeshQuery* query) const;

    dtNavMesh* Mesh = nullptr;
    NavMeshSettings Settings;
    std::uint64_t SourceHash = 0;
    dtQueryFilter Filter;

  private:
    mutable std::mutex m_PoolMutex;
    mutable std::vector<dtNavMeshQuery*> m_Free;
    mutable std::vector<dtNavMeshQuery*> m_All;
};
} // namespace Engine
