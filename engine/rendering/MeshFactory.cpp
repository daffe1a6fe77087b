/*
 * Generates meshes from a few dimensions. Round shapes are profiles of height and radius rows that
 * one lathe routine sweeps around the y axis; flat shapes are put together from axis-aligned
 * rectangles. Both add their triangles through Mesh and compute the bounds last, once the vertices
 * are in. A lookup gives each built-in name fixed dimensions, and a mesh made of parts uses that
 * lookup for every part before merging.
 */
#include "engine/rendering/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Engine
{
namespace
{
struct LatheRow
{
    float Y;
    float Radius;
};

// A surface of revolution around y from rows given top to bottom; rows of radius 0 are poles, two
// rows at the same height make a flat cap.
std::shared_ptr<Mesh> Lathe(const std::vector<LatheRow>& rows, int segments, std::string name)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = std::move(name);
    segments = std::max(segments, 3);
    // The modulo makes the last column reuse the angle of column 0, so the seam closes on
    // identical coordinates, while u below keeps the unwrapped index and reaches 1 there.
    auto point = [&](int i, int j)
    {
        const float phi = 2.0f * Math::Pi * static_cast<float>(i % segments) / static_cast<float>(segments);
        const float r = rows[static_cast<std::size_t>(j)].Radius;
        return Vec3(r * std::cos(phi), rows[static_cast<std::size_t>(j)].Y, r * std::sin(phi));
    };
    // There must be at least two rows. v follows the row index, not the height: the four rows of a
    // cylinder get 1, 2/3, 1/3 and 0.
    const float rowCount = static_cast<float>(rows.size() - 1);
    for (int j = 0; j + 1 < static_cast<int>(rows.size()); ++j)
    {
        for (int i = 0; i < segments; ++i)
        {
            const Vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            const float u0 = static_cast<float>(i) / static_cast<float>(segments);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            const float v0 = 1.0f - static_cast<float>(j) / rowCount;
            const float v1 = 1.0f - static_cast<float>(j + 1) / rowCount;
            // Rows going down and angles going up make both triangles wind outwards; reversed rows
            // would turn the normals inwards. At a pole one triangle of the pair collapses (a
            // equals b at the top, c equals d at the bottom) and AddTriangle skips it.
            mesh->AddTriangle(a, b, c, Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1));
            mesh->AddTriangle(a, c, d, Vec2(u0, v0), Vec2(u1, v1), Vec2(u0, v1));
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

// A rectangle with outward normal n and half sizes along its two in-plane axes.
void AddFace(Mesh& mesh, const Vec3& center, const Vec3& n, float halfU, float halfV)
{
    // n must be a unit axis, so that v is perpendicular to it. halfU then runs along z for the x
    // faces and along x for the others, which is why Box passes h.z first for its x faces.
    const Vec3 v = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 u = glm::cross(v, n); // cross(u, v) == n, so a-b-c winds outwards
    const Vec3 du = u * halfU, dv = v * halfV;
    mesh.AddQuad(center - du - dv, center + du - dv, center + du + dv, center - du + dv);
}

// Both halves list their rows downwards, as Lathe needs: with three rings the top runs through 0,
// 30, 60 and 90 degrees from its pole, the bottom through 90, 60, 30 and 0.
void AddHemisphereRows(std::vector<LatheRow>& rows, float centerY, float radius, int rings, bool top)
{
    for (int k = 0; k <= rings; ++k)
    {
        const float theta =
            0.5f * Math::Pi * static_cast<float>(top ? k : rings - k) / static_cast<float>(rings);
        const float y = (top ? 1.0f : -1.0f) * radius * std::cos(theta);
        rows.push_back({centerY + y, k == (top ? 0 : rings) ? 0.0f : radius * std::sin(theta)});
    }
}
} // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const Vec3& size)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Cube";
    const Vec3 h = size * 0.5f;
    AddFace(*mesh, Vec3(h.x, 0, 0), Vec3(1, 0, 0), h.z, h.y);
    AddFace(*mesh, Vec3(-h.x, 0, 0), Vec3(-1, 0, 0), h.z, h.y);
    AddFace(*mesh, Vec3(0, 0, h.z), Vec3(0, 0, 1), h.x, h.y);
    AddFace(*mesh, Vec3(0, 0, -h.z), Vec3(0, 0, -1), h.x, h.y);
    AddFace(*mesh, Vec3(0, h.y, 0), Vec3(0, 1, 0), h.x, h.z);
    AddFace(*mesh, Vec3(0, -h.y, 0), Vec3(0, -1, 0), h.x, h.z);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings)
{
    rings = std::max(rings, 2);
    std::vector<LatheRow> rows;
    for (int j = 0; j <= rings; ++j)
    {
        const float theta = Math::Pi * static_cast<float>(j) / static_cast<float>(rings);
        // In floats sin(Pi) is not exactly 0. Forcing the radius puts the bottom row on one point,
        // so its collapsed triangles are skipped instead of becoming slivers.
        const bool pole = j == 0 || j == rings;
        rows.push_back({radius * std::cos(theta), pole ? 0.0f : radius * std::sin(theta)});
    }
    return Lathe(rows, segments, "Sphere");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int capRings)
{
    capRings = std::max(capRings, 1);
    // Half the straight section: radius 0.5 and height 2 give 0.5, so the caps end at y = 1 and y
    // = -1. At 0 the caps meet at the equator and the capsule is a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<LatheRow> rows;
    AddHemisphereRows(rows, half, radius, capRings, true);
    AddHemisphereRows(rows, -half, radius, capRings, false);
    return Lathe(rows, segments, "Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments)
{
    const float h = height * 0.5f;
    return Lathe({{h, 0.0f}, {h, radius}, {-h, radius}, {-h, 0.0f}}, segments, "Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments)
{
    const float h = height * 0.5f;
    return Lathe({{h, 0.0f}, {-h, radius}, {-h, 0.0f}}, segments, "Cone");
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Plane";
    AddFace(*mesh, Vec3(0.0f), Vec3(0, 1, 0), width * 0.5f, depth * 0.5f);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Quad(float width, float height)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Quad";
    AddFace(*mesh, Vec3(0.0f), Vec3(0, 0, -1), width * 0.5f, height * 0.5f);
    mesh->RecalculateBounds();
    return mesh;
}

const std::vector<std::string_view>& MeshFactory::BuiltinNames()
{
    static const std::vector<std::string_view> s_Names = {"Cube",     "Box",  "Sphere", "Capsule",
                                                          "Cylinder", "Cone", "Plane",  "Quad"};
    return s_Names;
}

std::shared_ptr<Mesh> MeshFactory::Builtin(std::string_view name)
{
    std::shared_ptr<Mesh> mesh;
    if (name == "Cube" || name == "Box")
        mesh = Box(Vec3(1.0f));
    else if (name == "Sphere")
        mesh = Sphere(0.5f, 12, 8);
    else if (name == "Capsule")
        mesh = Capsule(0.5f, 2.0f, 12, 3);
    else if (name == "Cylinder")
        mesh = Cylinder(0.5f, 2.0f, 12);
    else if (name == "Cone")
        mesh = Cone(0.5f, 1.0f, 12);
    else if (name == "Plane")
        mesh = Plane(10.0f, 10.0f);
    else if (name == "Quad")
        mesh = Quad(1.0f, 1.0f);
    if (mesh)
    {
        mesh->Name = std::string(name);
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::FromParts(const std::vector<MeshPart>& parts, std::string& error)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = "Parts";
    for (const MeshPart& part : parts)
    {
        // Each part builds its shape afresh and drops it once merged. An unknown name discards
        // everything merged so far; an empty list gives an empty mesh, not nullptr.
        std::shared_ptr<Mesh> shape = Builtin(part.Shape);
        if (!shape)
        {
            error = fmt::format(
                "unknown shape '{0}' (the shapes are Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad)",
                part.Shape);
            return nullptr;
        }
        mesh->Append(*shape, Math::TRS(part.Position, part.Rotation, part.Scale), part.Tint);
    }
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace Engine
