/*
 * Builds triangle geometry in parallel vertex arrays, with indices that refer to them. AddQuad
 * goes through AddTriangle, and Append copies another mesh in under a transform. None of these
 * touches LocalBounds, so call RecalculateBounds once the geometry is complete.
 */
#include "engine/rendering/Mesh.h"

#include <algorithm>

namespace Engine
{
void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& uvA, const Vec2& uvB,
                       const Vec2& uvC, const Color& color)
{
    const Vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    // The cross product's length is twice the area; a triangle with almost none has no usable
    // normal and is left out.
    if (length < 1e-9f)
    {
        return;
    }
    const Vec3 normal = cross / length;
    // Corners are not shared with earlier triangles, so each face keeps its own flat normal.
    const auto base = static_cast<std::uint32_t>(Positions.size());
    Positions.insert(Positions.end(), {a, b, c});
    Normals.insert(Normals.end(), {normal, normal, normal});
    Uvs.insert(Uvs.end(), {uvA, uvB, uvC});
    Colors.insert(Colors.end(), {color, color, color});
    Indices.insert(Indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color)
{
    // Corners go round the edge in order, and both triangles share the diagonal a–c. A quad that
    // is not flat folds there, each half with its own normal.
    AddTriangle(a, b, c, Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), color);
    AddTriangle(a, c, d, Vec2(0, 0), Vec2(1, 1), Vec2(0, 1), color);
}

void Mesh::Append(const Mesh& other, const Mat4& transform, const Color& tint)
{
    // Normals go through the inverse transpose so that non-uniform scales keep them perpendicular.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto base = static_cast<std::uint32_t>(Positions.size());
    for (std::size_t i = 0; i < other.Positions.size(); ++i)
    {
        Positions.push_back(Vec3(transform * Vec4(other.Positions[i], 1.0f)));
        Normals.push_back(i < other.Normals.size() ? glm::normalize(normalMatrix * other.Normals[i])
                                                   : Vec3(0, 1, 0));
        Uvs.push_back(i < other.Uvs.size() ? other.Uvs[i] : Vec2(0.0f));
        Colors.push_back((i < other.Colors.size() ? other.Colors[i] : Color(1.0f)) * tint);
    }
    // Indices left over after the last full triangle are dropped. With base 4, triangle 0, 1, 2
    // becomes 4, 5, 6, or 4, 6, 5 when mirrored.
    for (std::size_t i = 0; i + 2 < other.Indices.size(); i += 3)
    {
        // A mirroring scale flips the winding; swap two corners to keep normals and winding agreeing.
        const std::uint32_t a = other.Indices[i], b = other.Indices[i + 1], c = other.Indices[i + 2];
        Indices.insert(Indices.end(), {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
}

void Mesh::RecalculateBounds()
{
    if (Positions.empty())
    {
        LocalBounds = Bounds{};
        return;
    }
    // Starting from a real point keeps the origin out of the box: x values 2 and 5 give 2 to 5,
    // not 0 to 5.
    LocalBounds.Min = LocalBounds.Max = Positions.front();
    for (const Vec3& p : Positions)
    {
        LocalBounds.Min = glm::min(LocalBounds.Min, p);
        LocalBounds.Max = glm::max(LocalBounds.Max, p);
    }
}

void Mesh::Clear()
{
    Positions.clear();
    Normals.clear();
    Uvs.clear();
    Colors.clear();
    Indices.clear();
    LocalBounds = Bounds{};
    ++Version;
}
} // namespace Engine
