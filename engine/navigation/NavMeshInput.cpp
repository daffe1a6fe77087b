/*
 * Collects bake input in three arrays that stay in step: vertices, three indices per triangle and
 * one area per triangle. The add methods take the vertex count before appending as the base of
 * their indices, so triangles added earlier keep pointing at their own corners. Vertices are not
 * merged, and the hash covers the arrays as they lie, so the same geometry added in another order
 * names another bake.
 */
#include "engine/navigation/NavMeshInput.h"

#include "engine/navigation/NavHash.h"

#include <algorithm>
#include <cassert>

namespace Engine
{
void NavMeshInput::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavArea area)
{
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    m_Vertices.push_back(a);
    m_Vertices.push_back(b);
    m_Vertices.push_back(c);
    m_Indices.push_back(base);
    m_Indices.push_back(base + 1);
    m_Indices.push_back(base + 2);
    m_Areas.push_back(area);
}

void NavMeshInput::AddMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices,
                           NavArea area)
{
    // Callers must pass whole triangles and indices within their own vertices.
    assert(indices.size() % 3 == 0 && "AddMesh takes three indices per triangle");
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices)
    {
        assert(i < vertices.size() && "AddMesh index past the end of its vertices");
        m_Indices.push_back(base + i);
    }
    // Six indices are two triangles and add two areas.
    m_Areas.insert(m_Areas.end(), indices.size() / 3, area);
}

void NavMeshInput::AddBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, NavArea area)
{
    // The half axes are rotated once; each corner is then the centre plus or minus all three.
    const Vec3 ax = rotation * Vec3(halfExtents.x, 0.0f, 0.0f);
    const Vec3 ay = rotation * Vec3(0.0f, halfExtents.y, 0.0f);
    const Vec3 az = rotation * Vec3(0.0f, 0.0f, halfExtents.z);
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i choose the signs: corner 5 is binary 101, so +x, -y, +z. The face table
        // relies on this numbering.
        const float sx = (i & 1) ? 1.0f : -1.0f;
        const float sy = (i & 2) ? 1.0f : -1.0f;
        const float sz = (i & 4) ? 1.0f : -1.0f;
        m_Vertices.push_back(centre + ax * sx + ay * sy + az * sz);
    }
    // Corners of each face (bit 0 = +x, bit 1 = +y, bit 2 = +z), any order around the face.
    static constexpr std::uint32_t Faces[6][4] = {
        {0, 2, 6, 4}, // -x
        {1, 3, 7, 5}, // +x
        {0, 1, 5, 4}, // -y
        {2, 3, 7, 6}, // +y
        {0, 1, 3, 2}, // -z
        {4, 5, 7, 6}, // +z
    };
    for (const auto& face : Faces)
    {
        // These references hold because the loop appends only indices and areas, not vertices.
        const Vec3& p0 = m_Vertices[base + face[0]];
        const Vec3& p1 = m_Vertices[base + face[1]];
        const Vec3& p2 = m_Vertices[base + face[2]];
        Vec3 faceCentre(0.0f);
        for (std::uint32_t k : face)
        {
            faceCentre += m_Vertices[base + k];
        }
        faceCentre *= 0.25f;
        // Wind each face so that its normal points away from the box.
        const bool flip = glm::dot(glm::cross(p1 - p0, p2 - p0), faceCentre - centre) < 0.0f;
        // Swapping the second and fourth corner reverses the winding: the -x face 0, 2, 6, 4
        // becomes 0, 4, 6, 2.
        const std::uint32_t q[4] = {face[0], flip ? face[3] : face[1], face[2], flip ? face[1] : face[3]};
        const std::uint32_t tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
        for (std::uint32_t t : tris)
        {
            m_Indices.push_back(base + t);
        }
        m_Areas.push_back(area);
        m_Areas.push_back(area);
    }
}

void NavMeshInput::Clear()
{
    m_Vertices.clear();
    m_Indices.clear();
    m_Areas.clear();
}

void NavMeshInput::Reserve(std::size_t triangles)
{
    // Sized for AddTriangle, which stores three vertices each time; a box needs only 8 vertices
    // for its 12 triangles.
    m_Vertices.reserve(triangles * 3);
    m_Indices.reserve(triangles * 3);
    m_Areas.reserve(triangles);
}

void NavMeshInput::Bounds(Vec3& min, Vec3& max) const
{
    if (m_Vertices.empty())
    {
        // front() must not be called on an empty vector.
        min = max = Vec3(0.0f);
        return;
    }
    min = max = m_Vertices.front();
    for (const Vec3& v : m_Vertices)
    {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

std::uint64_t NavMeshInput::Hash() const
{
    NavHash h;
    // The counts mark where each array ends. Areas need none, being a third of the indices.
    h.Value(m_Vertices.size());
    h.Bytes(m_Vertices.data(), m_Vertices.size() * sizeof(Vec3));
    h.Value(m_Indices.size());
    h.Bytes(m_Indices.data(), m_Indices.size() * sizeof(std::uint32_t));
    h.Bytes(m_Areas.data(), m_Areas.size() * sizeof(NavArea));
    return h.Result();
}
} // namespace Engine
