/*
 * Checks how a monster's minimap marker moves between its owner and the edge of the map. The
 * marker starts as a child of the monster. Each tick compares the owner's distance from the tagged
 * camera with a maximum: beyond it the marker is detached and held at that distance towards the
 * owner, and within it the marker goes back under the owner. The tests move the monster, tick the
 * application and read the marker's parent and position.
 */
#include "game/world/MonsterMap.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/entry/Constant.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using Quorvane::MonsterMap;

constexpr float Frame = 1.0f / 60.0f;

// Compares each axis by itself, to a thousandth of a unit.
void ExpectNear(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct MonsterMapTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& camera = scene.CreateGameObject("MiniMapCameraEye");
    GameObject& monster = scene.CreateGameObject("Monster");
    GameObject& marker = scene.CreateGameObject("MonsterMap", &monster.GetTransform());

    // The tag has to be on the camera before a test adds the component, because the marker finds
    // its camera when it is created and does not look again later.
    MonsterMapTest() { camera.SetTag(std::string(Quorvane::Constant::Tag::MiniMapCamera)); }

    // What a monster does when it is shown.
    MonsterMap& AddMarker(float maxDistance)
    {
        // SetMaxDistance comes last, so the distance a test passes replaces the one worked out at
        // creation.
        MonsterMap& map = marker.AddComponent<MonsterMap>();
        map.Reset();
        map.SetMaxDistance(maxDistance);
        return map;
    }
};

TEST_F(MonsterMapTest, TheTemplateDistanceIsDividedByFiveWhenTheMarkerIsCreated)
{
    MonsterMap& map = marker.AddComponent<MonsterMap>();
    // No distance is set here, so this is the component's own default after the division: 60 / 5 =
    // 12.
    EXPECT_FLOAT_EQ(map.MaxDistance(), 12.0f);
}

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
    // The camera is at the origin, so the owner is 40 away against a limit of 30. The detached
    // marker keeps the direction and is cut to 30 along z.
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
    // A zero local position shows that the marker sits on its owner again, with nothing left over
    // from its time at the edge.
    ExpectNear(marker.GetTransform().LocalPosition(), Vec3(0.0f));
}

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
    // The height difference counts towards the distance: 25 / 64.03 is about 0.39, which puts the
    // marker at x = 15.6. Its y stays at its own 2 and is not scaled along the line to the camera.
    const float ratio = 25.0f / std::sqrt(40.0f * 40.0f + 50.0f * 50.0f);
    ExpectNear(marker.GetTransform().Position(), Vec3(40.0f * ratio, 2.0f, 0.0f));
}

TEST_F(MonsterMapTest, AMarkerCreatedBeforeTheMinimapCameraExistsIsNeverPinned)
{
    camera.SetTag("Untagged");
    MonsterMap& map = AddMarker(30.0f);
    camera.SetTag(std::string(Quorvane::Constant::Tag::MiniMapCamera));
    monster.GetTransform().SetPosition(Vec3(500.0f, 0.0f, 0.0f));
    // At 500 units the owner is far past the limit of 30, so three frames would pin the marker if
    // the camera had been picked up late.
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
    // Reset works at once. No tick follows it, so the position below comes from the change of
    // parent alone.
    map.Reset();
    EXPECT_EQ(marker.GetTransform().Parent(), &monster.GetTransform());
    ExpectNear(marker.GetTransform().Position(), Vec3(100.0f, 0.0f, 0.0f));
}

TEST_F(MonsterMapTest, AMarkerLeftPinnedByADestroyedOwnerGoesAway)
{
    MonsterMap& map = AddMarker(30.0f);
    monster.GetTransform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));
    app.Tick(Frame);
    ASSERT_TRUE(map.IsPinned());
    // A pinned marker is no longer a child of the monster, so destroying the monster does not take
    // it along. The marker has to notice that its owner is gone and remove itself, and the
    // reference turns false when it has.
    Ref<GameObject> pinned(&marker);
    app.DestroyImmediate(monster);
    app.RunFrames(2, Frame);
    EXPECT_FALSE(pinned);
}
} // namespace
