/*
 * Checks the layout rules of the city scene against the committed file and against scenes
 * generated from three other seeds. ScenePath turns a parameter into a file, running the generator
 * at most once per seed. Before each test SetUp loads that file and sorts the objects with box
 * colliders into triggers, tall solids and low solids; the tests then compare these lists with
 * markers, streets, buildings and props found by path or tag. Footprint checks work on the ground
 * plane and leave height aside.
 */
#include "engine/templates/Template.h"
#include "tests/tools/CityGenRunner.h"
#include "tests/tools/CitySceneData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>

namespace
{
namespace fs = std::filesystem;
using ToolsTest::CityGenRunner;
using ToolsTest::CitySceneData;
using ToolsTest::SceneObject;
using ToolsTest::WorldBox;

constexpr float Climb = 0.4f; // what a fighter or a monster steps onto
const Engine::Vec3 DefaultSpawn{-17.24f, 0.375f, 10.0f};
// These corners serve as the rectangle the city must fill: the ground has to cover it, and its
// centre, x -43.5 and z 54.5, divides the city into quarters.
const Engine::Vec3 SkyBoxMin{-273.0f, 46.0f, -209.0f};
const Engine::Vec3 SkyBoxMax{186.0f, 60.0f, 318.0f};

// The committed city, and cities of other seeds made on the fly: the rules hold for every seed.
struct SceneSource
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* Name;
    int Seed; // 0: the committed scene
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const SceneSource& source, std::ostream* os)
{
    *os << source.Name;
}

fs::path ScenePath(const SceneSource& source)
{
    if (source.Seed == 0)
    {
        return CityGenRunner::ScenesOf(QUORVANE_CONTENT_DIR) / "Main.scene.json";
    }
    // Made once per test process, removed when it ends.
    struct MadeScenes
    {
        std::map<int, fs::path> Roots;
        ~MadeScenes()
        {
            // The error_code overload keeps a folder that can't be removed from throwing out of a
            // destructor.
            std::error_code error;
            for (const auto& [seed, root] : Roots)
                fs::remove_all(root, error);
        }
    };
    // Being static, the map is shared by every test in the process, so a seed's scene is generated
    // for its first test and reused by the later ones.
    static MadeScenes s_Made;
    auto it = s_Made.Roots.find(source.Seed);
    if (it == s_Made.Roots.end())
    {
        const fs::path out = CityGenRunner::FreshFolder("seed" + std::to_string(source.Seed));
        // The exit code is not looked at here. The folder starts empty, so a run that writes no
        // scene shows up as a Load error in SetUp.
        CityGenRunner::Run({"--out", out.string(), "--only", "main", "--skip-navmesh", "--seed",
                            std::to_string(source.Seed)});
        it = s_Made.Roots.emplace(source.Seed, out).first;
    }
    return CityGenRunner::ScenesOf(it->second) / "Main.scene.json";
}

// One object's path, for failure messages and prefix checks, with its world collider box. Low
// ground and triggers are kept in this type too, not just things in the way.
struct Obstacle
{
    std::string Path;
    WorldBox Box;
};

class MainScene : public ::testing::TestWithParam<SceneSource>
{
  protected:
    // GoogleTest builds a new fixture for each test, so the file is parsed again every time and no
    // test sees another's changes.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_Scene.Load(ScenePath(GetParam()), error)) << error;
        for (const SceneObject& o : m_Scene.Objects())
        {
            WorldBox box;
            bool trigger = false;
            if (!CitySceneData::ColliderBox(o, box, &trigger))
                continue;
            // The trigger check comes first, so water never counts as ground or as an obstacle,
            // whatever its height. For solids the top of the box decides: a top of 0.15 or exactly
            // 0.4 is walkable, 0.5 is an obstacle.
            if (trigger)
                m_Triggers.push_back({o.Path, box});
            else if (box.Max.y > Climb)
                m_Obstacles.push_back({o.Path, box});
            else
                m_Walkable.push_back({o.Path, box});
        }
    }

    // Tells only that some low solid lies under the point. An obstacle may stand on the same spot,
    // so callers test m_Obstacles separately.
    bool OnWalkableGround(float x, float z) const
    {
        for (const Obstacle& w : m_Walkable)
            if (w.Box.FootprintContains(x, z))
                return true;
        return false;
    }

    CitySceneData m_Scene;
    std::vector<Obstacle> m_Obstacles; // solid and taller than a step
    std::vector<Obstacle> m_Walkable;  // solid and low: ground, streets, kerbs
    std::vector<Obstacle> m_Triggers;
};

// Runs the engine's own parser, while the other tests read the JSON through CitySceneData. A file
// that satisfies those could still be refused by the engine.
TEST_P(MainScene, ParsesAsASceneTemplate)
{
    std::string error;
    const auto scene = Engine::SceneTemplate::Parse(CityGenRunner::ReadBytes(ScenePath(GetParam())),
                                                    "Main.scene.json", error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_EQ(scene->Name(), "Main");
    EXPECT_FLOAT_EQ(scene->Gravity().y, -9.81f);
    EXPECT_GE(scene->Objects().size(), 10u);
}

TEST_P(MainScene, HasAtLeastSixteenSpawnMarkersInEveryQuarterOfTheCity)
{
    const auto markers = m_Scene.WithTag("BornPoint");
    ASSERT_GE(markers.size(), 16u);
    const float cx = (SkyBoxMin.x + SkyBoxMax.x) / 2.0f;
    const float cz = (SkyBoxMin.z + SkyBoxMax.z) / 2.0f;
    int quarters[4] = {};
    for (const SceneObject* m : markers)
    {
        EXPECT_EQ(m->Name, "BornPoint");
        EXPECT_EQ(m->LocalEuler, Engine::Vec3(0.0f)) << "spawn boxes are read without their rotation";
        const Engine::Vec3 p = m->WorldPosition();
        // East adds 1 and north adds 2. A marker at x 10, z 100 lies beyond both centre lines
        // (-43.5 and 54.5) and counts in quarter 3.
        ++quarters[(p.x < cx ? 0 : 1) + (p.z < cz ? 0 : 2)];
    }
    for (int q = 0; q < 4; ++q)
        EXPECT_GE(quarters[q], 3) << "quarter " << q;
}

// A marker's whole box must be usable, not just its centre: no obstacle or trigger may overlap it,
// and there must be ground beneath it. Touching an obstacle's edge is allowed, since the overlap
// test is strict.
TEST_P(MainScene, NoSpawnMarkerHoldsABuildingOrWater)
{
    for (const SceneObject* m : m_Scene.WithTag("BornPoint"))
    {
        const WorldBox box = CitySceneData::MarkerBox(*m);
        EXPECT_GE(box.Max.x - box.Min.x, 4.0f);
        EXPECT_GE(box.Max.z - box.Min.z, 4.0f);
        for (const Obstacle& o : m_Obstacles)
            EXPECT_FALSE(box.FootprintOverlaps(o.Box)) << "marker at " << m->WorldPosition().x << ", "
                                                       << m->WorldPosition().z << " holds " << o.Path;
        for (const Obstacle& t : m_Triggers)
            EXPECT_FALSE(box.FootprintOverlaps(t.Box)) << "marker holds " << t.Path;
        // Nine samples: the corners, the middles of the edges and the centre of the box.
        for (float fx : {0.0f, 0.5f, 1.0f})
            for (float fz : {0.0f, 0.5f, 1.0f})
                EXPECT_TRUE(OnWalkableGround(box.Min.x + (box.Max.x - box.Min.x) * fx,
                                             box.Min.z + (box.Max.z - box.Min.z) * fz))
                    << "marker at " << m->WorldPosition().x << ", " << m->WorldPosition().z
                    << " leaves the ground";
    }
}

TEST_P(MainScene, DefaultSpawnIsOnOpenGround)
{
    EXPECT_TRUE(OnWalkableGround(DefaultSpawn.x, DefaultSpawn.z));
    // An 8 m square around the spawn, x -21.24..-13.24 and z 6..14. The y values play no part in a
    // footprint test.
    WorldBox around{{DefaultSpawn.x - 4.0f, 0.0f, DefaultSpawn.z - 4.0f},
                    {DefaultSpawn.x + 4.0f, 3.0f, DefaultSpawn.z + 4.0f}};
    for (const Obstacle& o : m_Obstacles)
        EXPECT_FALSE(around.FootprintOverlaps(o.Box)) << o.Path << " stands within 4 m of the default spawn";
    for (const Obstacle& t : m_Triggers)
        EXPECT_FALSE(around.FootprintOverlaps(t.Box)) << t.Path;
    // Nothing solid between the ground and the spawn height.
    float ground = -1.0f;
    // Takes the highest low solid under the spawn, because a street or kerb may lie on top of the
    // ground slab. If none is there, `ground` stays at -1 and the lower bound below fails.
    for (const Obstacle& w : m_Walkable)
        if (w.Box.FootprintContains(DefaultSpawn.x, DefaultSpawn.z))
            ground = std::max(ground, w.Box.Max.y);
    EXPECT_LE(ground, DefaultSpawn.y);
    EXPECT_GE(ground, 0.0f);
}

// The ground, the streets, the promenades and the wall run across the city; one box each would sit
// at the top of the physics' bounding-volume tree and make every short ray near the ground walk it.
TEST_P(MainScene, LongSlabsCollideAsPiecesNoLongerThanABlockThatMeetWithoutAGap)
{
    const SceneObject* ground = m_Scene.Find("Ground");
    ASSERT_NE(ground, nullptr);
    int pieces = 0;
    for (const SceneObject& o : m_Scene.Objects())
    {
        const auto components = o.Node->find("components");
        if (components == o.Node->end())
            continue;
        // Adds up the areas of the solid pieces to compare with the area of the box around them
        // all. Two 60 x 60 pieces side by side give 7200, the same as their 120 x 60 box; a gap
        // between them leaves the sum short, and an overlap makes it too large.
        float covered = 0.0f;
        for (const auto& c : *components)
        {
            // A trigger stays one piece: a fighter wading from piece to piece would enter it anew.
            if (c.value("type", "") != "BoxCollider" || c.value("isTrigger", false))
                continue;
            const auto& size = c["size"];
            const float x = size[0].get<float>() * o.LocalScale.x;
            const float z = size[2].get<float>() * o.LocalScale.z;
            EXPECT_LE(std::max(x, z), 64.0f) << o.Path;
            covered += x * z;
            // Comparing addresses works because Find returns a pointer into the same list this
            // loop walks.
            pieces += &o == ground ? 1 : 0;
        }
        WorldBox box;
        bool trigger = false;
        // A rotated object is left out, since its axis-aligned box is larger than the area its
        // pieces cover. The tolerance scales with the area: 0.072 for a slab of 7200.
        if (o.LocalEuler == Engine::Vec3(0.0f) && CitySceneData::ColliderBox(o, box, &trigger) && !trigger)
        {
            const float whole = (box.Max.x - box.Min.x) * (box.Max.z - box.Min.z);
            EXPECT_NEAR(covered, whole, whole * 1e-5f) << o.Path << ": pieces that tile the slab exactly";
        }
    }
    EXPECT_GT(pieces, 1);
}

// Layer and trigger flag must agree both ways: a solid on WaterPool fails just as a trigger on
// Building does. Objects without a box collider are not checked.
TEST_P(MainScene, EverySolidIsOnTheBuildingLayerAndEveryTriggerIsWater)
{
    for (const SceneObject& o : m_Scene.Objects())
    {
        WorldBox box;
        bool trigger = false;
        if (!CitySceneData::ColliderBox(o, box, &trigger))
            continue;
        EXPECT_EQ(o.Layer, trigger ? "WaterPool" : "Building") << o.Path;
    }
    const SceneObject* ground = m_Scene.Find("Ground");
    ASSERT_NE(ground, nullptr);
    WorldBox box;
    ASSERT_TRUE(CitySceneData::ColliderBox(*ground, box));
    // The other heights in these tests are measured from this top face at 0.
    EXPECT_FLOAT_EQ(box.Max.y, 0.0f);
    EXPECT_LE(box.Min.x, SkyBoxMin.x);
    EXPECT_LE(box.Min.z, SkyBoxMin.z);
    EXPECT_GE(box.Max.x, SkyBoxMax.x);
    EXPECT_GE(box.Max.z, SkyBoxMax.z);
}

TEST_P(MainScene, StreetsAndBlocksKeepTheirSizes)
{
    const SceneObject* streets = m_Scene.Find("Streets");
    ASSERT_NE(streets, nullptr);
    int count = 0;
    for (const SceneObject* s : m_Scene.ChildrenOf(*streets))
    {
        // The lane markings hang under the same parent but are not a street, so they must not be
        // measured or counted.
        if (s->Name == "LaneLines")
            continue;
        ++count;
        WorldBox box;
        ASSERT_TRUE(CitySceneData::ColliderBox(*s, box)) << s->Path;
        // Streets run along x or along z, so the shorter side is the width in both cases.
        const float width = std::min(box.Max.x - box.Min.x, box.Max.z - box.Min.z);
        EXPECT_GE(width, 10.0f) << s->Path;
        EXPECT_LE(width, 14.0f) << s->Path;
    }
    EXPECT_GE(count, 12);
    const SceneObject* sidewalks = m_Scene.Find("Sidewalks");
    ASSERT_NE(sidewalks, nullptr);
    int blocks = 0;
    for (const SceneObject* s : m_Scene.ChildrenOf(*sidewalks))
    {
        // Only the block slabs have this suffix; other children of Sidewalks would distort the
        // size check and the count.
        if (!s->Name.ends_with("_Ground"))
            continue;
        ++blocks;
        WorldBox box;
        ASSERT_TRUE(CitySceneData::ColliderBox(*s, box)) << s->Path;
        for (float side : {box.Max.x - box.Min.x, box.Max.z - box.Min.z})
        {
            EXPECT_GE(side, 30.0f) << s->Path;
            EXPECT_LE(side, 60.0f) << s->Path;
        }
    }
    EXPECT_GE(blocks, 40);
}

TEST_P(MainScene, BuildingsRangeFromLowRiseToTowersInTheFlightBand)
{
    const std::regex buildingName(R"(Building_\d{3})");
    // Keyed by the base name without its path, so all parts of a building meet in one entry. Two
    // buildings with the same number would merge into one as well, so numbers must be unique
    // across the city.
    std::map<std::string, std::pair<float, float>> spans; // bottom, top of each building with its parts
    for (const Obstacle& o : m_Obstacles)
    {
        // For a path without a slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the
        // whole name.
        const std::string name = o.Path.substr(o.Path.rfind('/') + 1);
        // "Building_" and three digits make 12 characters, so cutting there strips whatever suffix
        // a part carries. Storefronts are recognised by the full name and left out of the height.
        const std::string base = name.substr(0, std::min<std::size_t>(name.size(), 12));
        if (!std::regex_match(base, buildingName) || name.ends_with("_Storefront"))
            continue;
        // try_emplace leaves an existing entry alone, and the two lines after it widen the span. A
        // body from 0 to 30 with a part from 30 to 42 ends as 0..42, a height of 42 that counts as
        // a tower.
        auto [it, added] = spans.try_emplace(base, o.Box.Min.y, o.Box.Max.y);
        it->second.first = std::min(it->second.first, o.Box.Min.y);
        it->second.second = std::max(it->second.second, o.Box.Max.y);
    }
    ASSERT_GE(spans.size(), 150u);
    int towers = 0;
    for (const auto& [name, span] : spans)
    {
        const float height = span.second - span.first;
        // The slack of 1e-3 absorbs float rounding in heights that sit exactly on a limit.
        EXPECT_GE(height, 8.0f - 1e-3f) << name;
        EXPECT_LE(height, 60.0f + 1e-3f) << name;
        towers += height > 35.0f ? 1 : 0;
    }
    EXPECT_GE(towers, 5);
    // This cap applies to everything solid and tall, not only to buildings, and is on the absolute
    // top rather than the height.
    for (const Obstacle& o : m_Obstacles)
        EXPECT_LE(o.Box.Max.y, 60.5f) << o.Path;
}

TEST_P(MainScene, WaterPoolsAreTriggersAtTheCityEdge)
{
    ASSERT_GE(m_Triggers.size(), 2u);
    const SceneObject* wall = m_Scene.Find("CityWall");
    ASSERT_NE(wall, nullptr);
    std::vector<WorldBox> walls;
    for (const SceneObject* w : m_Scene.ChildrenOf(*wall))
    {
        WorldBox box;
        ASSERT_TRUE(CitySceneData::ColliderBox(*w, box));
        walls.push_back(box);
    }
    for (const Obstacle& t : m_Triggers)
    {
        EXPECT_TRUE(t.Path.starts_with("Waterfront/")) << t.Path;
        EXPECT_LT(t.Box.Min.y, 0.0f) << "a basin's trigger reaches below the ground";
        EXPECT_GT(t.Box.Max.y, 1.0f) << "and above a fighter's feet";
        bool nearWall = false;
        for (const WorldBox& w : walls)
        {
            // The gap between two boxes on one axis: one of the outer terms is positive when they
            // are apart, and 0 wins when they overlap. A pool at x 0..20 and a wall at x 26..27
            // give 6.
            const float dx = std::max({w.Min.x - t.Box.Max.x, 0.0f, t.Box.Min.x - w.Max.x});
            const float dz = std::max({w.Min.z - t.Box.Max.z, 0.0f, t.Box.Min.z - w.Max.z});
            // The larger of the two gaps is compared, so gaps of 8 and 9 count as near although
            // the corners are about 12 m apart.
            nearWall = nearWall || std::max(dx, dz) < 10.0f;
        }
        EXPECT_TRUE(nearWall) << t.Path << " is not at the city's edge";
    }
}

// Each direct child of Blocks must carry the culling component with its distance. The second loop
// makes sure that drawn solids do not escape the culling by being placed outside Blocks, except
// for those meant to stay visible.
TEST_P(MainScene, EachBlockGroupCullsItsRenderersBeyondEightyMetres)
{
    const SceneObject* blocks = m_Scene.Find("Blocks");
    ASSERT_NE(blocks, nullptr);
    const auto groups = m_Scene.ChildrenOf(*blocks);
    ASSERT_GE(groups.size(), 40u);
    for (const SceneObject* g : groups)
    {
        const nlohmann::json* helper = g->Component("OcclusionHelper");
        ASSERT_NE(helper, nullptr) << g->Path;
        EXPECT_EQ((*helper)["maxViewerbleDistance"], 80) << g->Path;
        EXPECT_EQ(g->Component("MeshRenderer"), nullptr) << "the group itself draws nothing";
    }
    for (const SceneObject& o : m_Scene.Objects())
    {
        // Only objects that both draw and collide are held to this; a mesh without a box collider
        // may be anywhere.
        if (o.Component("MeshRenderer") && o.Component("BoxCollider") && !o.Path.starts_with("Blocks/"))
        {
            // Outside the blocks only the ground layers, the water and the wall, which stay drawn.
            EXPECT_TRUE(o.Path == "Ground" || o.Path.starts_with("Streets/") ||
                        o.Path.starts_with("Sidewalks/") || o.Path.starts_with("CityWall/") ||
                        o.Path.starts_with("Waterfront/"))
                << o.Path;
        }
    }
}

// The fog is stored twice, on the camera and in the environment block, and the two must be equal
// value for value. Changing one alone fails here.
TEST_P(MainScene, TheMainCameraRestsAtTheOriginOfItsRig)
{
    const SceneObject* camera = m_Scene.Find("CameraRig/Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Tag, "MainCamera");
    EXPECT_EQ(camera->LocalPosition, Engine::Vec3(0.0f));
    const nlohmann::json* c = camera->Component("Camera");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)["fieldOfView"], 60);
    EXPECT_TRUE(c->contains("fogStart") && c->contains("fogEnd") && c->contains("fogColor"));
    EXPECT_LT((*c)["fogStart"].get<float>(), (*c)["fogEnd"].get<float>());
    // The renderer reads the scene's environment block; the camera carries the same fog.
    const nlohmann::json& environment = m_Scene.Root()["environment"];
    ASSERT_TRUE(environment.is_object());
    EXPECT_EQ(environment["fog"], "linear");
    EXPECT_EQ(environment["fogStart"], (*c)["fogStart"]);
    EXPECT_EQ(environment["fogEnd"], (*c)["fogEnd"]);
    EXPECT_EQ(environment["fogColor"], (*c)["fogColor"]);
    EXPECT_GT(environment["fogEnd"].get<float>(), 80.0f) << "blocks culled at 80 m are well into the fog";
    // Exactly one object may carry the tag, so a lookup by tag has a single answer.
    EXPECT_EQ(m_Scene.WithTag("MainCamera").size(), 1u);
    // Behind and above the default spawn, looking slightly down.
    const SceneObject* rig = m_Scene.Find("CameraRig");
    // Behind means a smaller z. The rig is a root object, so its local position is also its world
    // position and can be compared with the spawn directly.
    EXPECT_LT(rig->LocalPosition.z, DefaultSpawn.z);
    EXPECT_GT(rig->LocalPosition.y, DefaultSpawn.y + 2.0f);
    EXPECT_GT(rig->LocalEuler.x, 0.0f);
}

TEST_P(MainScene, TheSunIsALowWarmDirectionalLight)
{
    const SceneObject* sun = m_Scene.Find("Sun");
    ASSERT_NE(sun, nullptr);
    const nlohmann::json* light = sun->Component("Light");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ((*light)["lightType"], "directional");
    EXPECT_TRUE(light->contains("ambient"));
    const std::string colour = (*light)["color"];
    // The colour is text with one leading character and two hex digits per channel: characters 1-2
    // are red and 5-6 are blue. "#FFD0A0" gives 255 against 160 and passes.
    EXPECT_GT(std::stoi(colour.substr(1, 2), nullptr, 16), std::stoi(colour.substr(5, 2), nullptr, 16))
        << "warm: more red than blue";
    // The tilt about x must lie strictly between 5 and 35, which keeps the sun low but not level.
    EXPECT_GT(sun->LocalEuler.x, 5.0f);
    EXPECT_LT(sun->LocalEuler.x, 35.0f);
}

// Collects hydrants, traffic lights and the points of the civilian loops into one list, then holds
// them all to the same rules: ground below, no obstacle in the spot, and not in a street.
TEST_P(MainScene, PlacesForCiviliansAndStreetPropsAreOnFreeSidewalk)
{
    std::vector<const SceneObject*> places;
    for (const char* group : {"StreetProps/Fireplugs", "StreetProps/TrafficLights"})
    {
        const SceneObject* g = m_Scene.Find(group);
        ASSERT_NE(g, nullptr) << group;
        const auto children = m_Scene.ChildrenOf(*g);
        EXPECT_GE(children.size(), 8u) << group;
        places.insert(places.end(), children.begin(), children.end());
    }
    const SceneObject* paths = m_Scene.Find("Civilians/Paths");
    ASSERT_NE(paths, nullptr);
    const auto loops = m_Scene.ChildrenOf(*paths);
    EXPECT_GE(loops.size(), 4u);
    for (const SceneObject* loop : loops)
    {
        // Points sit one level below their loop, and ChildrenOf goes down only one level, hence
        // the nested lookup.
        const auto points = m_Scene.ChildrenOf(*loop);
        EXPECT_GE(points.size(), 4u) << loop->Path;
        places.insert(places.end(), points.begin(), points.end());
    }
    for (const SceneObject* place : places)
    {
        const Engine::Vec3 p = place->WorldPosition();
        EXPECT_TRUE(OnWalkableGround(p.x, p.z)) << place->Path;
        // A 0.6 m square around the place, so that something with a body fits there and not just a
        // point.
        const WorldBox spot{{p.x - 0.3f, p.y, p.z - 0.3f}, {p.x + 0.3f, p.y + 2.0f, p.z + 0.3f}};
        for (const Obstacle& o : m_Obstacles)
            EXPECT_FALSE(spot.FootprintOverlaps(o.Box)) << place->Path << " is inside " << o.Path;
        // Streets are low solids too, so the ground check above would accept a place in the
        // roadway. A point exactly on a street's edge also fails, because FootprintContains
        // includes the edges.
        for (const Obstacle& w : m_Walkable)
            if (w.Path.starts_with("Streets/") && w.Box.FootprintContains(p.x, p.z))
                ADD_FAILURE() << place->Path << " stands in the street " << w.Path;
    }
}

// Every TEST_P above runs once per source, under names such as
// Cities/MainScene.StreetsAndBlocksKeepTheirSizes/Seed99. A further city needs only another entry
// with its own name and a seed other than 0, which is reserved for the committed scene.
INSTANTIATE_TEST_SUITE_P(Cities, MainScene,
                         ::testing::Values(SceneSource{"Committed", 0}, SceneSource{"Seed1", 1},
                                           SceneSource{"Seed99", 99}, SceneSource{"Seed2024", 2024}),
                         [](const ::testing::TestParamInfo<SceneSource>& info)
                         { return std::string(info.param.Name); });
} // namespace
