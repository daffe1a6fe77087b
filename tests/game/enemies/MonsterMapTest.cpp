/*
 * Checks the minimap marker of a monster, which leaves its owner and stays at a set distance from
 * the minimap camera when the owner is farther away, and returns when it comes near. Most tests
 * build a camera, a monster and its child marker by hand, move the monster and tick the
 * application, since the marker updates during a tick. The last test reads the real entity
 * templates and checks that their marker distance reaches the component.
 */
#include "game/enemies/MonsterMap.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using namespace Engine;
using Quorvane::MonsterMap;

constexpr float Frame = 1.0f / 60.0f;

void ExpectNear(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct MonsterMapTest : ::testing::Test
{
    // The application is declared first because the scene and objects below are created from it,
    // and members are initialised in the order of declaration.
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& camera = scene.CreateGameObject("MiniMapCameraEye");
    GameObject& monster = scene.CreateGameObject("Monster");
    GameObject& marker = scene.CreateGameObject("MonsterMap", &monster.GetTransform());

    // The tag is set before a test adds the marker component, which looks for the camera when it
    // is created.
    MonsterMapTest() { camera.SetTag(std::string(Quorvane::Constant::Tag::MiniMapCamera)); }

    // What a monster does when it is shown.
    MonsterMap& AddMarker(float maxDistance)
    {
        MonsterMap& map = marker.AddComponent<MonsterMap>();
        map.Reset();
        // Set after creation, so the division by five made there does not touch it: 30 here means
        // 30 units.
        map.SetMaxDistance(maxDistance);
        return map;
    }
};

// No distance is set, so the default of 60 applies, and 60 / 5 = 12.
TEST_F(MonsterMapTest, TheTemplateDistanceIsDividedByFiveWhenTheMarkerIsCreated)
{
    MonsterMap& map = marker.AddComponent<MonsterMap>();
    EXPECT_FLOAT_EQ(map.MaxDistance(), 12.0f);
}

// With the camera at the origin and a limit of 30, an owner at 20 keeps its marker, and one at 40
// has it detached and held at 30 in the same direction. At 29 the marker becomes its child again
// with no offset left over.
TEST_F(MonsterMapTest, AFarOwnerPinsTheMarkerToTheEdgeTowardsItAndANearOneTakesItBack)
{
    MonsterMap& map = AddMarker(30.0f);
    monster.GetTransform().SetPosition(Vec3(20.0f, 0.0f, 0.0f));
    app.Tick(Frame);
    EXPECT_FALSE(map.IsPinned());
    EXPECT_EQ(marker.GetTransform().Parent(), &monster.GetTransform());
    ExpectNear(marker.GetTransform().Position(), Vec3(20.0f, 0.0f, 0.0f));

    monster.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 40.0f));
    app.Tick(Frame);
    EXPECT_TRUE(map.IsPinned());
    EXPECT_EQ(marker.GetTransform().Parent(), nullptr);
    ExpectNear(marker.GetTransform().Position(), Vec3(0.0f, 0.0f, 30.0f));

    // It follows the owner along the edge.
    monster.GetTransform().SetPosition(Vec3(40.0f, 0.0f, 0.0f));
    app.Tick(Frame);
    ExpectNear(marker.GetTransform().Position(), Vec3(30.0f, 0.0f, 0.0f));

    monster.GetTransform().SetPosition(Vec3(29.0f, 0.0f, 0.0f));
    app.Tick(Frame);
    EXPECT_FALSE(map.IsPinned());
    EXPECT_EQ(marker.GetTransform().Parent(), &monster.GetTransform());
    ExpectNear(marker.GetTransform().LocalPosition(), Vec3(0.0f));
}

// Raises the camera so that the height counts in the distance but must not change the marker's own
// height.
TEST_F(MonsterMapTest, APinnedMarkerKeepsItsOwnHeight)
{
    camera.GetTransform().SetPosition(Vec3(0.0f, 50.0f, 0.0f));
    marker.GetTransform().SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
    MonsterMap& map = marker.AddComponent<MonsterMap>();
    map.SetMaxDistance(25.0f);
    // 50 up and 40 across: 64 units from the camera.
    monster.GetTransform().SetPosition(Vec3(40.0f, 0.0f, 0.0f));
    app.Tick(Frame);
    ASSERT_TRUE(map.IsPinned());
    // The ratio is 25 / 64.03, about 0.39, so x becomes about 15.6. Scaling the height as well
    // would put the marker near 30 instead of 2.
    const float ratio = 25.0f / std::sqrt(40.0f * 40.0f + 50.0f * 50.0f);
    ExpectNear(marker.GetTransform().Position(), Vec3(40.0f * ratio, 2.0f, 0.0f));
}

// The camera gets its tag back only after the marker was created. The marker does not search
// again, so even an owner 500 units away keeps it.
TEST_F(MonsterMapTest, AMarkerCreatedBeforeTheMinimapCameraExistsIsNeverPinned)
{
    camera.SetTag("Untagged");
    MonsterMap& map = AddMarker(30.0f);
    camera.SetTag(std::string(Quorvane::Constant::Tag::MiniMapCamera));
    monster.GetTransform().SetPosition(Vec3(500.0f, 0.0f, 0.0f));
    app.RunFrames(3, Frame);
    EXPECT_FALSE(map.IsPinned());
    EXPECT_EQ(marker.GetTransform().Parent(), &monster.GetTransform());
}

TEST_F(MonsterMapTest, ResetPutsAPinnedMarkerBackOnItsOwner)
{
    MonsterMap& map = AddMarker(30.0f);
    monster.GetTransform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));
    app.Tick(Frame);
    ASSERT_TRUE(map.IsPinned());
    // No tick follows, so Reset itself has to put the marker back, without waiting for an update.
    map.Reset();
    EXPECT_EQ(marker.GetTransform().Parent(), &monster.GetTransform());
    ExpectNear(marker.GetTransform().Position(), Vec3(100.0f, 0.0f, 0.0f));
}

// A pinned marker has no parent, so destroying the monster does not take it along. It has to
// notice the lost owner and remove itself.
TEST_F(MonsterMapTest, AMarkerLeftPinnedByADestroyedOwnerGoesAway)
{
    MonsterMap& map = AddMarker(30.0f);
    monster.GetTransform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));
    app.Tick(Frame);
    ASSERT_TRUE(map.IsPinned());
    // Reads as false once its object is destroyed, so it can be checked where a plain reference
    // could not.
    Ref<GameObject> pinned(&marker);
    app.DestroyImmediate(monster);
    app.RunFrames(2, Frame);
    EXPECT_FALSE(pinned);
}

// The marker objects of the entity templates, with the file each came from.
struct MarkerNode
{
    std::string File;
    nlohmann::json Node;
};

// Walks a template node and its children and stores a copy of each node that carries the marker
// component, so a test can change the copy freely.
void CollectMarkers(const nlohmann::json& node, const std::string& file, std::vector<MarkerNode>& out)
{
    // Also covers a file that could not be parsed, which arrives here as a discarded value and
    // adds no markers.
    if (!node.is_object())
    {
        return;
    }
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array()))
    {
        if (component.value("type", "") == "MonsterMap")
        {
            out.push_back({file, node});
        }
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
    {
        CollectMarkers(child, file, out);
    }
}

// Collects the markers from all the template files first, then changes each distance and builds
// the object, so a distance that is written but not read is noticed.
TEST(MonsterMapTemplate, EveryMarkerOfTheEntityTemplatesHasItsDistanceRead)
{
    std::vector<MarkerNode> markers;
    const std::filesystem::path folder =
        std::filesystem::path(QUORVANE_CONTENT_DIR) / "Assets/GameMain/Entities";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() == ".json")
        {
            std::ifstream file(entry.path());
            // Exceptions are switched off for parsing, so a malformed file gives a discarded value
            // instead of ending the test.
            CollectMarkers(nlohmann::json::parse(file, nullptr, false), entry.path().filename().string(),
                           markers);
        }
    }
    ASSERT_GE(markers.size(), 6u) << "every monster kind carries one";

    Application app{ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR)}};
    Quorvane::GameSetup::ConfigureLayers(app.Layers());
    // Has to come before the templates are built, since they name their components by type and the
    // type must be registered.
    Quorvane::GameSetup::RegisterGameComponents(app.Components());
    Scene& scene = app.CreateScene("Main");
    for (MarkerNode& marker : markers)
    {
        SCOPED_TRACE(marker.File);
        for (nlohmann::json& component : marker.Node["components"])
        {
            if (component.value("type", "") != "MonsterMap")
            {
                continue;
            }
            // A misspelt or outdated field would otherwise go unnoticed, so any key beyond these
            // two fails the test.
            for (const auto& [key, value] : component.items())
            {
                EXPECT_TRUE(key == "type" || key == "maxDistance")
                    << "a field the marker does not read: " << key;
            }
            ASSERT_TRUE(component.contains("maxDistance"));
            EXPECT_EQ(component["maxDistance"], 60);
            component["maxDistance"] = 150; // unlike the default, so only a read value gives 30
        }
        std::string error;
        const auto made = Template::FromJson(marker.Node, marker.File, error);
        ASSERT_NE(made, nullptr) << error;
        GameObject& object = made->Instantiate(app, scene);
        const MonsterMap* map = object.GetComponent<MonsterMap>();
        ASSERT_NE(map, nullptr);
        // The changed 150 is divided by five to give 30, while an unread field would leave the
        // default's 12.
        EXPECT_FLOAT_EQ(map->MaxDistance(), 30.0f);
    }
}
} // namespace
