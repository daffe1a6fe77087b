/*
 * Tests navigation meshes from baking through queries to storage. Scenes built from boxes are
 * baked and asked for paths, rays and nearest points, then saved, loaded and compared with the
 * bake. The later tests take the game's own mesh file into memory, change single values at known
 * offsets or cut it short, and expect the loader to refuse it with an error that says why. Those
 * offsets follow the layout of the file header and of Detour's tile data, so a change of either
 * format has to be carried over here.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshBuilder.h"
#include "tests/engine/navigation/NavTestScenes.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace
{
using namespace Engine;

// Must be called while a test runs, because the directory is named after the current test. The
// process id keeps test processes running side by side apart, and calls within one test share a
// directory, so removing it clears all of that test's files.
std::filesystem::path TempFile(const char* name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               fmt::format("quorvane-nav-{0}-{1}", info->name(), ::getpid());
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::vector<char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NavMesh, PathsGoAroundTheWallAndRaysStopAtIt)
{
    auto mesh = NavTest::WallMesh();
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->TileCount(), 1);

    std::vector<Vec3> corners;
    ASSERT_EQ(mesh->FindPath({0, 0, -10}, {0, 0, 10}, corners), NavPathStatus::Complete);
    // A start, an end and at least one bend round the wall.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().z, -10.0f, 0.01f);
    EXPECT_NEAR(corners.back().z, 10.0f, 0.01f);
    // Around an end of the wall: at least 2 * sqrt(10^2 + 10^2).
    EXPECT_GT(NavMesh::PathLength(corners), 28.0f);

    NavMeshHit hit;
    // True means the ray was stopped. It ends at the mesh's edge, 0.6 before the wall's face at z
    // = -0.5, and the normal points back towards the start.
    EXPECT_TRUE(mesh->Raycast({0, 0, -10}, {0, 0, 10}, hit));
    EXPECT_NEAR(hit.Position.z, -1.1f, 0.3f);
    EXPECT_LT(hit.Normal.z, -0.9f);
    // At x = -20 the ray passes the wall's end at -10; an unhindered ray reports its full length
    // as the distance.
    EXPECT_FALSE(mesh->Raycast({-20, 0, -10}, {-20, 0, 10}, hit));
    EXPECT_NEAR(hit.Distance, 20.0f, 0.01f);

    Vec3 nearest;
    ASSERT_TRUE(mesh->FindNearestPoint({5, 1, 5}, NavMesh::DefaultExtents(), nearest));
    EXPECT_NEAR(nearest.y, 0.0f, 0.2f);
    // The point lies 70 units past the ground's edge, far outside the search box.
    EXPECT_FALSE(mesh->FindNearestPoint({0, 0, 100}, NavMesh::DefaultExtents(), nearest));
    // The point is inside the wall, 0.9 from the mesh's edge at -1.1, so a radius of 2 finds the
    // mesh and one of 0.5 doesn't.
    EXPECT_TRUE(mesh->SamplePosition({0, 0, -0.2f}, 2.0f, hit));
    EXPECT_NEAR(hit.Position.z, -1.1f, 0.3f);
    EXPECT_FALSE(mesh->SamplePosition({0, 0, -0.2f}, 0.5f, hit));
}

struct RoofCase
{
    const char* Name;
    bool BuildingFirst;
};

class NavMeshRoofs : public ::testing::TestWithParam<RoofCase>
{
};

// The building is marked as an obstacle, but its flat top could pass for ground. The order in
// which the boxes are added sets the order of their triangles, and neither order may leave a
// walkable roof.
TEST_P(NavMeshRoofs, AreNeverWalkableWhateverTheTriangleOrder)
{
    NavMeshInput input;
    auto building = [&] { input.AddBox({10, 10, 10}, {8, 10, 8}, Math::Euler(0, 30, 0), NavArea::Obstacle); };
    auto ground = [&] { input.AddBox({0, -0.5f, 0}, {30, 0.5f, 30}, NavArea::Walkable); };
    if (GetParam().BuildingFirst)
    {
        building();
        ground();
    }
    else
    {
        ground();
        building();
    }
    NavBakeResult baked = NavMeshBuilder::Bake(input);
    ASSERT_TRUE(baked) << baked.Error;
    NavMeshHit hit;
    // The box reaches from y = 0 to 20, so this looks right at the middle of the roof. The second
    // search, with a radius of 40, reaches down to the street.
    EXPECT_FALSE(baked.Mesh->SamplePosition({10, 20, 10}, 1.0f, hit));
    ASSERT_TRUE(baked.Mesh->SamplePosition({10, 20, 10}, 40.0f, hit));
    EXPECT_NEAR(hit.Position.y, 0.0f, 0.2f); // the street beside it
    std::vector<Vec3> corners;
    // A path may lead towards the building, but it must not claim to reach the roof.
    EXPECT_NE(baked.Mesh->FindPath({-25, 0, -25}, {10, 20, 10}, corners, {2, 2, 2}), NavPathStatus::Complete);
}

INSTANTIATE_TEST_SUITE_P(NavMesh, NavMeshRoofs,
                         ::testing::Values(RoofCase{"GroundFirst", false}, RoofCase{"BuildingFirst", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(NavMesh, SavedMeshLoadsWithTheSamePathsAndAChangedSceneIsNoticed)
{
    const NavMeshInput input = NavTest::WallScene();
    NavMeshSettings one = NavMeshSettings::Default();
    one.BuildThreads = 1;
    // Differs from the first settings in the thread count alone, so a difference between the two
    // files comes from the threads.
    NavMeshSettings many = one;
    many.BuildThreads = 4;
    auto a = NavMeshBuilder::Bake(input, one);
    auto b = NavMeshBuilder::Bake(input, many);
    ASSERT_TRUE(a && b);
    const auto pathA = TempFile("a.navmesh");
    const auto pathB = TempFile("b.navmesh");
    std::string error;
    ASSERT_TRUE(a.Mesh->Save(pathA, error)) << error;
    ASSERT_TRUE(b.Mesh->Save(pathB, error)) << error;
    // Comparing whole files also catches tiles written in a different order, which path queries
    // might not show.
    EXPECT_EQ(ReadBytes(pathA), ReadBytes(pathB)) << "the thread count changed the bake";

    NavMeshLoadResult loaded = NavMesh::Load(pathA);
    ASSERT_TRUE(loaded) << loaded.Error;
    EXPECT_EQ(loaded.Mesh->SourceHash(), NavMeshBuilder::SourceHash(input, one));
    EXPECT_EQ(loaded.Mesh->TileCount(), a.Mesh->TileCount());
    const Vec3 pairs[][2] = {
        {{0, 0, -10}, {0, 0, 10}}, {{-25, 0, 25}, {25, 0, -25}}, {{12, 0, 3}, {-12, 0, -3}}};
    for (const auto& pair : pairs)
    {
        std::vector<Vec3> before;
        std::vector<Vec3> after;
        EXPECT_EQ(a.Mesh->FindPath(pair[0], pair[1], before), NavPathStatus::Complete);
        EXPECT_EQ(loaded.Mesh->FindPath(pair[0], pair[1], after), NavPathStatus::Complete);
        // The corners must match exactly, since loading should restore the same numbers and not
        // merely similar ones.
        EXPECT_EQ(before, after);
    }

    NavMeshInput moved;
    moved.AddBox({0.0f, -0.5f, 0.0f}, {30.0f, 0.5f, 30.0f}, NavArea::Walkable);
    // Places the wall 3 units further along x; a change of this kind has to alter the hash.
    moved.AddBox({3.0f, 2.0f, 0.0f}, {10.0f, 2.0f, 0.5f}, NavArea::Obstacle);
    const std::uint64_t movedHash = NavMeshBuilder::SourceHash(moved, one);
    EXPECT_NE(movedHash, loaded.Mesh->SourceHash());
    // With an expected hash given, a sound file made from another scene is refused and marked as
    // stale, which tells it apart from a damaged one.
    NavMeshLoadResult stale = NavMesh::Load(pathA, &movedHash);
    EXPECT_FALSE(stale);
    EXPECT_TRUE(stale.Stale);

    // The file at pathA is stale for the moved scene, so the first call bakes and replaces it. The
    // second call then finds a matching file and loads it.
    NavLoadOrBakeResult first = NavMeshBuilder::LoadOrBake(pathA, moved, one);
    ASSERT_TRUE(first) << first.Error;
    EXPECT_EQ(first.Origin, NavMeshOrigin::Baked);
    NavLoadOrBakeResult second = NavMeshBuilder::LoadOrBake(pathA, moved, one);
    ASSERT_TRUE(second) << second.Error;
    EXPECT_EQ(second.Origin, NavMeshOrigin::Loaded);
    EXPECT_EQ(second.Mesh->SourceHash(), movedHash);

    std::vector<char> bytes = ReadBytes(pathA);
    bytes.resize(bytes.size() / 2);
    // The temporary stream is closed at the end of this statement, so the shortened file is
    // complete on disk before it is loaded.
    std::ofstream(pathB, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    NavMeshLoadResult cut = NavMesh::Load(pathB);
    EXPECT_FALSE(cut);
    EXPECT_NE(cut.Error.find("cut short"), std::string::npos) << cut.Error;
    // Both paths share this directory, so this removes both files.
    std::filesystem::remove_all(pathA.parent_path());
}

struct BadBake
{
    const char* Name;
    bool EmptyInput;
    float CellSize;
    // A part of the error text, not the whole message.
    const char* Expected;
};

class NavMeshBadBakes : public ::testing::TestWithParam<BadBake>
{
};

TEST_P(NavMeshBadBakes, ReportAnErrorInsteadOfAMesh)
{
    const BadBake& c = GetParam();
    NavMeshInput input = c.EmptyInput ? NavMeshInput{} : NavTest::WallScene();
    NavMeshSettings settings;
    settings.CellSize = c.CellSize;
    NavBakeResult result = NavMeshBuilder::Bake(input, settings);
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error.find(c.Expected), std::string::npos) << result.Error;
}

// Each case has a single fault: the empty input comes with a usable cell size, and the zero cell
// size with a usable scene.
INSTANTIATE_TEST_SUITE_P(NavMesh, NavMeshBadBakes,
                         ::testing::Values(BadBake{"EmptyInput", true, 0.3f, "the input has no triangles"},
                                           BadBake{"ZeroCellSize", false, 0.0f, "must be positive"}),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace

namespace
{
// The game's own baked mesh, and where its parts sit: the file header, then each tile's length
// and Detour data (its header, then the vertices, then the polygons).
struct MainMesh
{
    std::string Bytes;
    // These are byte offsets into Bytes. They mean something only if a tile was found, so tests
    // check TileAt against npos before using them.
    std::size_t TileCountAt = 0;
    std::size_t MaxTilesAt = 0;
    std::size_t TileAt = 0;
    MainMesh()
    {
        std::ifstream in(std::filesystem::path(QUORVANE_CONTENT_DIR) / "Assets/GameMain/Scenes/Main.navmesh",
                         std::ios::binary);
        Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        TileAt = Bytes.find("VAND"); // Detour's tile magic, little-endian
        // Two 4-byte values stand before the first tile: the tile count, then that tile's length.
        TileCountAt = TileAt - 8;
        MaxTilesAt = TileCountAt - 8; // dtNavMeshParams ends with maxTiles, maxPolys
    }
    // Copies bytes because an offset need not be aligned for a 32-bit value. The four bytes from
    // the offset on have to lie within Bytes; the same holds for reading below.
    void Put(std::size_t at, std::uint32_t value) { std::memcpy(Bytes.data() + at, &value, sizeof(value)); }
    std::uint32_t At(std::size_t at) const
    {
        std::uint32_t v = 0;
        std::memcpy(&v, Bytes.data() + at, sizeof(v));
        return v;
    }
};

struct DamagedMesh
{
    const char* Name;
    // A plain function pointer, so the lambdas given for it can't capture; they get what they need
    // from the mesh passed in.
    void (*Damage)(MainMesh&);
    const char* Error;
};

class NavMeshDamagedFiles : public ::testing::TestWithParam<DamagedMesh>
{
};
} // namespace

TEST(NavMesh, TheGamesOwnMeshPassesTheLoadChecks)
{
    // The undamaged file has to load, or the failures in the damaged cases would not show that the
    // damage was noticed.
    MainMesh mesh;
    ASSERT_NE(mesh.TileAt, std::string::npos);
    NavMeshLoadResult loaded = NavMesh::FromBytes(mesh.Bytes, "Main.navmesh");
    ASSERT_TRUE(loaded) << loaded.Error;
    EXPECT_GT(loaded.Mesh->PolygonCount(), 0);
}

TEST_P(NavMeshDamagedFiles, FailWithAnErrorNamingTheFile)
{
    MainMesh mesh;
    ASSERT_NE(mesh.TileAt, std::string::npos);
    GetParam().Damage(mesh);
    NavMeshLoadResult loaded = NavMesh::FromBytes(mesh.Bytes, "Main.navmesh");
    EXPECT_FALSE(loaded);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the name given to FromBytes.
    EXPECT_EQ(loaded.Error.rfind("Main.navmesh: ", 0), 0u) << loaded.Error;
    EXPECT_NE(loaded.Error.find(GetParam().Error), std::string::npos) << loaded.Error;
}

// Each case damages one thing and expects the check responsible for it to answer. Within a tile,
// counted from TileAt, the version is at 4, the polygon count at 24, the vertex count at 28 and
// the link count at 32; the header is 100 bytes long.
INSTANTIATE_TEST_SUITE_P(
    NavMesh, NavMeshDamagedFiles,
    ::testing::Values(
        DamagedMesh{"WrongMagic", [](MainMesh& m) { m.Bytes[0] = 'X'; }, "not a navigation mesh file"},
        DamagedMesh{"WrongVersion", [](MainMesh& m) { m.Put(4, 99); }, "file version 99"},
        DamagedMesh{"HugeTileCapacity", [](MainMesh& m) { m.Put(m.MaxTilesAt, 1u << 30); }, "beyond"},
        DamagedMesh{"HugeTileCount",
                    [](MainMesh& m)
                    {
                        // The capacity is raised together with the count, so that the count isn't
                        // refused for exceeding it and the check against the file's size has to
                        // catch it.
                        m.Put(m.MaxTilesAt, 1u << 16);
                        m.Put(m.TileCountAt, 1u << 16);
                    },
                    "do not fit in the file"},
        DamagedMesh{"TileLongerThanTheFile", [](MainMesh& m) { m.Put(m.TileAt - 4, 0xFFFFFFF0u); },
                    "cut short"},
        DamagedMesh{"HugePolygonCount", [](MainMesh& m) { m.Put(m.TileAt + 24, 0x7FFFFFFFu); },
                    "out of range"},
        DamagedMesh{"OneVertexMoreThanStored",
                    [](MainMesh& m) { m.Put(m.TileAt + 28, m.At(m.TileAt + 28) + 1); },
                    "its header describes"},
        DamagedMesh{"WrongDetourVersion", [](MainMesh& m) { m.Put(m.TileAt + 4, 6); }, "not a Detour tile"},
        DamagedMesh{"PolygonVertexPastTheTile",
                    [](MainMesh& m)
                    {
                        // The polygons follow the header and the vertices, which take 12 bytes
                        // each for three floats.
                        const std::size_t polys = m.TileAt + 100 + m.At(m.TileAt + 28) * 12;
                        // Skips the polygon's 4-byte first link; the value sets two 16-bit indices
                        // to 65535.
                        m.Put(polys + 4, 0xFFFFFFFFu); // the first two vertex indices of polygon 0
                    },
                    "polygon 0 refers past the tile"},
        // Found by fuzzing: tile coordinates beyond an int made every query walk for minutes.
        DamagedMesh{"FarOrigin",
                    [](MainMesh& m) { m.Put(m.MaxTilesAt - 20, std::bit_cast<std::uint32_t>(1.0e9f)); },
                    "beyond a world's"},
        DamagedMesh{"SpeckOfATile",
                    [](MainMesh& m) { m.Put(m.MaxTilesAt - 8, std::bit_cast<std::uint32_t>(0.001f)); },
                    "beyond a world's"},
        DamagedMesh{"PolygonWithoutDetailTriangles", // found by fuzzing: Detour read through null
                    [](MainMesh& m)
                    {
                        // The detail meshes come after the header, the vertices at 12 bytes, the
                        // polygons at 32 and the links at 12.
                        const std::size_t details = m.TileAt + 100 + m.At(m.TileAt + 28) * 12 +
                                                    m.At(m.TileAt + 24) * 32 + m.At(m.TileAt + 32) * 12;
                        // A detail mesh starts with two 4-byte bases and a vertex count of one
                        // byte, which puts the triangle count at byte 9.
                        m.Bytes[details + 9] = 0; // the triangle count of polygon 0's detail mesh
                    },
                    "the detail mesh of polygon 0"}),
    [](const ::testing::TestParamInfo<DamagedMesh>& info) { return std::string(info.param.Name); });

TEST(NavMesh, AFileCutAnywhereFailsWithAnError)
{
    MainMesh mesh;
    // Starts with an empty file and stays below the full length. The odd step lets the cuts fall
    // at varying places within the 4-byte fields, not just on their borders.
    for (std::size_t length = 0; length < mesh.Bytes.size(); length += 997)
    {
        NavMeshLoadResult loaded =
            NavMesh::FromBytes(std::string_view(mesh.Bytes).substr(0, length), "Main.navmesh");
        EXPECT_FALSE(loaded) << length;
    }
}
