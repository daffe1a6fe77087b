#pragma once

#include "engine/core/Math.h"
#include "engine/navigation/NavDebugLine.h"
#include "engine/navigation/NavMeshSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class NavMesh;

enum class NavPathStatus : std::uint8_t
{
    Failed,  // start or end has no mesh nearby, or no path
    Partial, // the end cannot be reached; the path ends at the reachable point nearest to it
    Complete,
};

struct NavMeshHit
{
    Vec3 Position{0.0f}; // on the mesh
    Vec3 Normal{0.0f};   // for raycasts: the wall's normal (horizontal); zero otherwise
    float Distance = 0.0f;
};

struct NavMeshLoadResult
{
    std::shared_ptr<NavMesh> Mesh; // null on failure
    std::string Error;
    // The file was read but baked from other input or settings than expected.
    bool Stale = false;
    explicit operator bool() const { return Mesh != nullptr; }
};

// A baked navigation mesh: Detour tiles plus a small pool of path queries. Made by
// NavMeshBuilder::Bake or NavMesh::Load, shared (shared_ptr) by whoever shows it and by the
// NavigationSystem that runs agents on it; immutable after creation, so its queries may run on any
// thread (each takes its own query object from the pool).
//
// Positions are world positions. Queries that start from arbitrary points first look for the mesh
// within `extents` (half sizes of a search box) around them.
class NavMesh
{
  public:
    // The Detour side, defined in NavMeshImpl.h for the navigation module's own .cpp files.
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    static constexpr std::uint32_t FileVersion = 1;
    // What a mesh file may hold; beyond it Load fails before anything is allocated.
    static constexpr int MaxTiles = 1 << 16;
    static constexpr int MaxPolysPerTile = 1 << 22; // Detour allocates nothing by it
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{256} << 20;
    // Search box used when a query is not given one.
    static Vec3 DefaultExtents() { return {2.0f, 4.0f, 2.0f}; }

    const NavMeshSettings& Settings() const;
    // Hash of the input geometry and the settings this mesh was baked from (NavMeshBuilder::SourceHash).
    std::uint64_t SourceHash() const;
    int TileCount() const;
    int PolygonCount() const;

    // Writes the mesh beside a scene: header (magic, version, hashes, settings), then each tile.
    // Written to a temporary file and renamed over the old one. Byte order is the machine's own.
    bool Save(const std::filesystem::path& path, std::string& error) const;
    // Reads a mesh. With expectedSourceHash given and different from the file's, the result is
    // Stale and has no mesh (rebake, see NavMeshBuilder::LoadOrBake).
    // The file is outside input: its header and every tile are checked against its length and
    // their own counts before Detour sees a byte; any fault is an error naming the file.
    static NavMeshLoadResult Load(const std::filesystem::path& path,
                                  const std::uint64_t* expectedSourceHash = nullptr);
    // The same from bytes in memory; `name` is what the errors call them.
    static NavMeshLoadResult FromBytes(std::string_view bytes, const std::string& name,
                                       const std::uint64_t* expectedSourceHash = nullptr);

    // Nearest point on the mesh within the search box; false when there is none.
    bool FindNearestPoint(const Vec3& point, const Vec3& extents, Vec3& out) const;
    // Nearest point within maxDistance (a sphere) of `point`.
    bool SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const;
    // Straight path (the corners, start and end included) from start to end. `corners` is cleared
    // first; reuse the vector to avoid allocation.
    NavPathStatus FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners,
                           const Vec3& extents = DefaultExtents()) const;
    // Length of a corner list.
    static float PathLength(std::span<const Vec3> corners);
    // Walks the mesh surface from start towards end. True when a wall stops it first; the hit holds
    // where, the wall's normal and the distance travelled. False when end is reached (hit = end).
    // A start off the mesh counts as a hit at the start.
    bool Raycast(const Vec3& start, const Vec3& end, NavMeshHit& hit) const;

    // Debug drawing: the outline of every polygon (inner edges dim, outer edges bright).
    void CollectDebugLines(std::vector<NavDebugLine>& out) const;

    // For the navigation module (the builder, the NavigationSystem's crowds).
    Impl& Internal() const { return *m_Impl; }

  private:
    std::unique_ptr<Impl> m_Impl;
};
} // namespace Engine
