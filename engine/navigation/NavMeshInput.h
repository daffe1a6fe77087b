#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine
{
// What a triangle of bake input is.
enum class NavArea : std::uint8_t
{
    // Ground: its upward faces become walkable where they are flat enough and have head room.
    Walkable = 1,
    // Buildings, walls, props: they only carve. Wherever an obstacle's voxels meet walkable voxels
    // the obstacle wins, so the top of a building box never becomes walkable, whatever the order
    // the triangles came in. (A surface within the agent's climb of walkable ground next to it, such
    // as a kerb, is still stepped onto, as Recast does for low ledges.)
    Obstacle = 2,
};

// World-space bake input: triangles with an area each. Build it from the scene's static colliders
// (the ground as Walkable, buildings as Obstacle) and hand it to NavMeshBuilder::Bake.
//
// Winding: cross(b - a, c - a) points out of the surface (up for walkable ground). The box helper
// keeps to that; triangles facing down are never walkable.
class NavMeshInput
{
  public:
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavArea area);
    // Indices are into `vertices` (three per triangle).
    void AddMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices, NavArea area);
    // An oriented box as 12 triangles: centre, half extents along its own axes, rotation.
    void AddBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, NavArea area);
    void AddBox(const Vec3& centre, const Vec3& halfExtents, NavArea area)
    {
        AddBox(centre, halfExtents, Quat(1.0f, 0.0f, 0.0f, 0.0f), area);
    }
    void Clear();
    void Reserve(std::size_t triangles);

    bool Empty() const { return m_Areas.empty(); }
    std::size_t TriangleCount() const { return m_Areas.size(); }
    const std::vector<Vec3>& Vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }
    const std::vector<NavArea>& Areas() const { return m_Areas; }
    // Bounds of every vertex; both zero when empty.
    void Bounds(Vec3& min, Vec3& max) const;

    // Hash of the geometry (vertex bits, indices, areas). Combined with the settings' hash it names a
    // bake: NavMeshBuilder::SourceHash.
    std::uint64_t Hash() const;

  private:
    std::vector<Vec3> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::vector<NavArea> m_Areas;
};
} // namespace Engine
