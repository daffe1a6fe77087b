/*
 * Checks the geometry the factory builds, both as single named shapes and as several parts merged
 * into one mesh. A helper walks the index buffer three entries at a time and compares the stored
 * normals with the winding and with the direction away from the bounds centre. It is used on the
 * convex solids, while the flat plane and quad are checked by size and first normal. The merge
 * test repeats just the winding check, because a mesh of separate parts has no single centre that
 * its faces must look away from.
 */
#include "engine/rendering/MeshFactory.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Engine;

// A fatal failure here returns from this helper alone, so the calling loop still goes on to its
// next shape.
void ExpectClosedOutwardFlatMesh(const Mesh& mesh, const std::string& name)
{
    ASSERT_GT(mesh.TriangleCount(), 0u) << name;
    // Normals are looked up with position indices below, so the arrays must have equal length
    // before the loop starts.
    ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size()) << name;
    ASSERT_EQ(mesh.Colors.size(), mesh.Positions.size()) << name;
    ASSERT_EQ(mesh.Uvs.size(), mesh.Positions.size()) << name;
    const Vec3 center = mesh.LocalBounds.Center();
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t)
    {
        const Vec3 a = mesh.Positions[mesh.Indices[t * 3]];
        const Vec3 b = mesh.Positions[mesh.Indices[t * 3 + 1]];
        const Vec3 c = mesh.Positions[mesh.Indices[t * 3 + 2]];
        // The first corner's normal stands for the whole triangle.
        const Vec3 n = mesh.Normals[mesh.Indices[t * 3]];
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
        // Flat: the stored normal is the face's, and the winding agrees with it.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << name << " triangle " << t;
        // Outwards: convex shapes have every face looking away from the centre.
        EXPECT_GT(glm::dot((a + b + c) / 3.0f - center, n), 0.0f) << name << " triangle " << t;
    }
}

TEST(MeshFactory, BuiltinMeshesHaveTheirSizeAndOutwardFlatNormals)
{
    struct Case
    {
        const char* Name;
        Vec3 Size;
        // The curved shapes get 0.02 of slack because flat facets may not reach the ideal extent;
        // the cube is held to 1e-5.
        float Tolerance;
    };
    const Case cases[] = {
        {"Cube", Vec3(1, 1, 1), 1e-5f},    {"Sphere", Vec3(1, 1, 1), 0.02f},
        {"Capsule", Vec3(1, 2, 1), 0.02f}, {"Cylinder", Vec3(1, 2, 1), 0.02f},
        {"Cone", Vec3(1, 1, 1), 0.02f},
    };
    for (const Case& c : cases)
    {
        MeshPtr mesh = MeshFactory::Builtin(c.Name);
        ASSERT_TRUE(mesh) << c.Name;
        EXPECT_NEAR(mesh->LocalBounds.Size().x, c.Size.x, c.Tolerance) << c.Name;
        EXPECT_NEAR(mesh->LocalBounds.Size().y, c.Size.y, c.Tolerance) << c.Name;
        EXPECT_NEAR(mesh->LocalBounds.Size().z, c.Size.z, c.Tolerance) << c.Name;
        EXPECT_NEAR(glm::length(mesh->LocalBounds.Center()), 0.0f, 1e-4f) << c.Name;
        ExpectClosedOutwardFlatMesh(*mesh, c.Name);
    }
    // The plane and quad pass through their own bounds centre, so the helper's outward dot product
    // would be 0 and fail its greater-than check.
    MeshPtr plane = MeshFactory::Builtin("Plane");
    EXPECT_EQ(plane->LocalBounds.Size(), Vec3(10, 0, 10));
    EXPECT_EQ(plane->Normals[0], Vec3(0, 1, 0));
    MeshPtr quad = MeshFactory::Builtin("Quad");
    EXPECT_EQ(quad->LocalBounds.Size(), Vec3(1, 1, 0));
    EXPECT_EQ(quad->Normals[0], Vec3(0, 0, -1));
    EXPECT_FALSE(MeshFactory::Builtin("Teapot"));
}

TEST(MeshFactory, PartsMergeIntoOneMeshWithTheirPlacesAndColours)
{
    // Centred at y = 1 and scaled to height 2, this cube covers y from 0 to 2; a turn about y
    // leaves that unchanged.
    MeshPart body{"Cube", Vec3(0, 1, 0), Math::Euler(0, 45, 0), Vec3(1, 2, 1), Color(1, 0, 0, 1)};
    MeshPart head{"Sphere", Vec3(0, 2.5f, 0), Quat(1, 0, 0, 0), Vec3(1), Color(0, 0, 1, 1)};
    // A scale of -1 on one axis reverses the winding, so the merge must swap index order for this
    // part or the cross product below would oppose the normals.
    MeshPart mirrored{"Cone", Vec3(2, 0, 0), Quat(1, 0, 0, 0), Vec3(-1, 1, 1), Color(1)};
    std::string error;
    auto mesh = MeshFactory::FromParts({body, head, mirrored}, error);
    ASSERT_TRUE(mesh) << error;
    const std::size_t cubeVerts = MeshFactory::Builtin("Cube")->VertexCount();
    const std::size_t sphereVerts = MeshFactory::Builtin("Sphere")->VertexCount();
    EXPECT_EQ(mesh->VertexCount(), cubeVerts + sphereVerts + MeshFactory::Builtin("Cone")->VertexCount());
    EXPECT_EQ(mesh->Colors.front(), Color(1, 0, 0, 1));
    // Vertices are appended in part order, so the index just past the cube's vertices is the
    // sphere's first.
    EXPECT_EQ(mesh->Colors[cubeVerts], Color(0, 0, 1, 1));
    // The top is the sphere, 2.5 + 0.5 = 3, and the bottom is the cone, 0 - 0.5.
    EXPECT_NEAR(mesh->LocalBounds.Max.y, 3.0f, 1e-4f);
    EXPECT_NEAR(mesh->LocalBounds.Min.y, -0.5f, 1e-4f);
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t)
    {
        const Vec3 a = mesh->Positions[mesh->Indices[t * 3]];
        const Vec3 b = mesh->Positions[mesh->Indices[t * 3 + 1]];
        const Vec3 c = mesh->Positions[mesh->Indices[t * 3 + 2]];
        // Winding and normals still agree, the mirrored part included.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh->Normals[mesh->Indices[t * 3]]), 0.0f) << t;
    }
    EXPECT_FALSE(MeshFactory::FromParts({MeshPart{"Teapot"}}, error));
    EXPECT_NE(error.find("unknown shape 'Teapot'"), std::string::npos);
}
} // namespace
