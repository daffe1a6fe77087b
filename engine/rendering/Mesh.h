#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
// Triangles for the renderer: one position, normal, uv and colour per vertex, three indices per
// triangle. Our meshes are flat-shaded, so every triangle has its own three vertices and its face
// normal; a normal n of triangle (a, b, c) is normalize(cross(b - a, c - a)) and points outwards.
// Colours are per vertex (white unless a part gave one) and multiply the material colour. Uv (0, 0)
// is the bottom left of a texture and v grows upwards (Texture rows are stored top to bottom; the
// renderer flips them when it uploads).
// Built meshes are shared read-only (MeshPtr); whoever edits one bumps Version.
class Mesh final : public Object
{
  public:
    std::string Name;
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    std::vector<Color> Colors;
    std::vector<std::uint32_t> Indices;
    Bounds LocalBounds;
    std::uint32_t Version = 0;

    std::size_t VertexCount() const { return Positions.size(); }
    std::size_t TriangleCount() const { return Indices.size() / 3; }

    // Appends one flat triangle (its face normal on all three vertices); degenerate ones are skipped.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& uvA, const Vec2& uvB,
                     const Vec2& uvC, const Color& color = Color(1.0f));
    // Two triangles a-b-c and a-c-d, with uvs (0,0) (1,0) (1,1) (0,1) on a, b, c, d.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                 const Color& color = Color(1.0f));
    // Appends another mesh moved by `transform`, its colours multiplied by `tint`.
    void Append(const Mesh& other, const Mat4& transform, const Color& tint = Color(1.0f));
    void RecalculateBounds();
    void Clear();
};

using MeshPtr = std::shared_ptr<const Mesh>;
} // namespace Engine
