#include "engine/navigation/NavMesh.h"
#include "tests/tools/CityGenRunner.h"
#include "tests/tools/CitySceneData.h"

#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;
using ToolsTest::CityGenRunner;
using ToolsTest::CitySceneData;
using ToolsTest::SceneObject;
using ToolsTest::WorldBox;

const fs::path Scenes = CityGenRunner::ScenesOf(QUORVANE_CONTENT_DIR);
const Engine::Vec3 DefaultSpawn{-17.24f, 0.375f, 10.0f};

class CityNavMesh : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_Scene = std::make_unique<CitySceneData>();
        std::string error;
        s_Loaded = s_Scene->Load(Scenes / "Main.scene.json", error);
        const nlohmann::json& entry = s_Scene->Root().value("navMesh", nlohmann::json::object());
        if (s_Loaded && entry.contains("hash") && entry.contains("asset"))
        {
            // As the scene loader reads it: "0x" and hex digits.
            const std::string text = entry["hash"].get<std::string>();
            const std::uint64_t hash = text.starts_with("0x") ? std::stoull(text.substr(2), nullptr, 16) : 0;
            s_Mesh = Engine::NavMesh::Load(fs::path(QUORVANE_CONTENT_DIR) / entry["asset"].get<std::string>(),
                                           &hash);
        }
    }
    static void TearDownTestSuite()
    {
        s_Mesh = {};
        s_Scene.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Loaded);
        ASSERT_TRUE(s_Mesh) << s_Mesh.Error;
    }

    static inline std::unique_ptr<CitySceneData> s_Scene;
    static inline bool s_Loaded = false;
    static inline Engine::NavMeshLoadResult s_Mesh;
};

TEST_F(CityNavMesh, TheSceneNamesTheBakedMeshBesideIt)
{
    EXPECT_EQ(s_Scene->Root()["navMesh"]["asset"], "Assets/GameMain/Scenes/Main.navmesh");
    EXPECT_EQ(s_Scene->Root()["navMesh"]["layers"], nlohmann::json::array({"Building"}));
    EXPECT_FALSE(s_Mesh.Stale);
    const auto settings = s_Mesh.Mesh->Settings();
    EXPECT_FLOAT_EQ(settings.AgentRadius, 0.6f);
    EXPECT_FLOAT_EQ(settings.AgentHeight, 2.0f);
    EXPECT_FLOAT_EQ(settings.AgentMaxClimb, 0.4f);
}

TEST_F(CityNavMesh, EverySpawnMarkerCanBeReachedFromTheDefaultSpawn)
{
    const auto markers = s_Scene->WithTag("BornPoint");
    ASSERT_GE(markers.size(), 16u);
    std::vector<Engine::Vec3> corners;
    for (const SceneObject* m : markers)
    {
        const WorldBox box = CitySceneData::MarkerBox(*m);
        for (const Engine::Vec3& target : {m->WorldPosition(), Engine::Vec3(box.Min.x, 0.0f, box.Min.z),
                                           Engine::Vec3(box.Max.x, 0.0f, box.Max.z)})
        {
            EXPECT_EQ(s_Mesh.Mesh->FindPath(DefaultSpawn, target, corners), Engine::NavPathStatus::Complete)
                << "no path to " << target.x << ", " << target.z;
            ASSERT_GE(corners.size(), 2u);
            EXPECT_LT(
                glm::distance(glm::vec2(corners.back().x, corners.back().z), glm::vec2(target.x, target.z)),
                0.5f);
        }
    }
}

// A monster or a pickup may appear anywhere in a marker's box, at the height its caller asks for
// (a monster's row height, a pickup's 1): every point of the box must stand on the walkable mesh,
// and on the part of it the fighter walks, or the monster starts on an island it never leaves.
TEST_F(CityNavMesh, EveryPointOfEverySpawnMarkerLiesOnTheMeshConnectedToTheFighterSpawn)
{
    const auto markers = s_Scene->WithTag("BornPoint");
    ASSERT_GE(markers.size(), 16u);
    constexpr float Step = 1.0f;
    const Engine::Vec3 nearby{0.5f, 2.0f, 0.5f};
    std::vector<Engine::Vec3> corners;
    int sampled = 0;
    for (const SceneObject* m : markers)
    {
        const WorldBox box = CitySceneData::MarkerBox(*m);
        int off = 0;
        int cut = 0;
        for (float x = box.Min.x; x <= box.Max.x + 1e-3f; x += Step)
        {
            for (float z = box.Min.z; z <= box.Max.z + 1e-3f; z += Step)
            {
                const Engine::Vec3 point{std::min(x, box.Max.x), 0.5f, std::min(z, box.Max.z)};
                ++sampled;
                Engine::Vec3 found;
                if (!s_Mesh.Mesh->FindNearestPoint(point, nearby, found) ||
                    glm::distance(glm::vec2(found.x, found.z), glm::vec2(point.x, point.z)) > 0.05f)
                {
                    ++off;
                    continue;
                }
                if (s_Mesh.Mesh->FindPath(DefaultSpawn, point, corners) != Engine::NavPathStatus::Complete)
                {
                    ++cut;
                }
            }
        }
        EXPECT_EQ(off, 0) << m->Path << ": points of its box off the walkable mesh";
        EXPECT_EQ(cut, 0) << m->Path << ": points of its box not connected to the fighter's spawn";
    }
    EXPECT_GE(sampled, 2000);
}

// No island anywhere: wherever a monster is put back onto the mesh (after a knock-down, a wander
// point off the mesh, a spawn), the point nearest to it is one the fighter can walk to.
TEST_F(CityNavMesh, TheWalkableMeshIsOnePieceWithTheFighterSpawn)
{
    const Engine::Vec3 nearby{0.5f, 2.0f, 0.5f};
    std::vector<Engine::Vec3> corners;
    int onMesh = 0;
    int cut = 0;
    for (float x = -300.0f; x <= 215.0f; x += 3.0f)
    {
        for (float z = -235.0f; z <= 345.0f; z += 3.0f)
        {
            const Engine::Vec3 point{x, 0.5f, z};
            Engine::Vec3 found;
            if (!s_Mesh.Mesh->FindNearestPoint(point, nearby, found) ||
                glm::distance(glm::vec2(found.x, found.z), glm::vec2(x, z)) > 0.05f)
            {
                continue;
            }
            ++onMesh;
            if (s_Mesh.Mesh->FindPath(DefaultSpawn, point, corners) != Engine::NavPathStatus::Complete)
            {
                ADD_FAILURE() << "an island at " << x << ", " << z;
                if (++cut >= 10)
                {
                    return;
                }
            }
        }
    }
    EXPECT_GE(onMesh, 15000);
}

TEST_F(CityNavMesh, MonstersKeepOutOfBuildingsAndWater)
{
    Engine::Vec3 found;
    int checked = 0;
    for (const SceneObject& o : s_Scene->Objects())
    {
        WorldBox box;
        bool trigger = false;
        // Solids whose top is below 8 are left out; triggers stay in at any height.
        if (!CitySceneData::ColliderBox(o, box, &trigger) || (!trigger && box.Max.y < 8.0f))
            continue;
        if (box.Max.x - box.Min.x < 4.0f || box.Max.z - box.Min.z < 4.0f)
            continue;
        const Engine::Vec3 centre{(box.Min.x + box.Max.x) / 2.0f, 0.2f, (box.Min.z + box.Max.z) / 2.0f};
        // Detour looks at polygons whose bounds touch the search box; the point it gives must still lie
        // outside the footprint, kerb-side of the agent's radius.
        const WorldBox inner{box.Min + Engine::Vec3(0.3f), box.Max - Engine::Vec3(0.3f)};
        if (s_Mesh.Mesh->FindNearestPoint(centre, {2.0f, 3.0f, 2.0f}, found))
        {
            EXPECT_FALSE(inner.FootprintContains(found.x, found.z))
                << "the mesh reaches into " << o.Path << " at " << found.x << ", " << found.z;
        }
        // Counts boxes probed, also those where no mesh was found, which is a pass. The minimum
        // below stops the test from succeeding on a scene with hardly any boxes.
        ++checked;
    }
    EXPECT_GE(checked, 150);
}
} // namespace
