/*
 * Pins down what rays, overlaps and checks report: distances, surface points, layer filtering,
 * trigger filtering and order of results. Most scenes are laid out so that the expected distance
 * follows from simple arithmetic on positions and sizes. The last two tests cover when a query
 * notices change: edits to a collider's centre and size count at once, while moves of a transform
 * wait for a tick or for SyncTransforms.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

namespace
{
using namespace PhysicsTest;

using QueryTest = PhysicsScene;

TEST_F(QueryTest, ARayStopsAtAWallWithTheRightDistance)
{
    BoxCollider& wall = Box("Wall", Vec3(5.5f, 0, 0), Vec3(1, 4, 4), building);
    Box("Behind", Vec3(9, 0, 0), Vec3(1, 4, 4), building);
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come back in world units: the
    // wall is 1 thick around x = 5.5, so its face is 5 away.
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0, 1, 0), Vec3(2, 0, 0), 20.0f, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.Collider, &wall);
    EXPECT_NEAR(hit.Distance, 5.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.Point - Vec3(5, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.Normal - Vec3(-1, 0, 0)), 0.0f, 1e-4f);

    // 4.9 units end just short of the face at 5.
    EXPECT_FALSE(Physics::Raycast(scene, Vec3(0, 1, 0), Vec3(1, 0, 0), 4.9f, Physics::AllLayers, &hit));
    EXPECT_FALSE(Physics::Raycast(scene, Vec3(0, 1, 0), Vec3(1, 0, 0), 20.0f, 1u << monster, &hit));

    std::vector<RaycastHit> all;
    // Hits are expected nearest first, the second wall's face being at 9 - 0.5 = 8.5.
    ASSERT_EQ(Physics::RaycastAll(scene, Vec3(0, 1, 0), Vec3(1, 0, 0), 20.0f, Physics::AllLayers, all), 2);
    EXPECT_NEAR(all[0].Distance, 5.0f, 1e-4f);
    EXPECT_NEAR(all[1].Distance, 8.5f, 1e-4f);
}

TEST_F(QueryTest, ARayFromInsideAColliderPassesThroughIt)
{
    Box("Self", Vec3(0, 0, 0), Vec3(2, 2, 2));
    BoxCollider& wall = Box("Wall", Vec3(4, 0, 0), Vec3(1, 4, 4));
    RaycastHit hit;
    // The ray starts inside the first box, which must not count as a hit; the next face is at 4 -
    // 0.5 = 3.5.
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0, 0.05f, 0), Math::Right, 10.0f, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.Collider, &wall);
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-4f);
}

TEST_F(QueryTest, RoundShapesAndTurnedBoxesAreHitOnTheirSurface)
{
    auto& ball = Object("Ball", Vec3(0, 0, 10)).AddComponent<SphereCollider>();
    ball.SetRadius(1.0f);
    auto& pillar = Object("Pillar", Vec3(10, 0, 0)).AddComponent<CapsuleCollider>();
    pillar.SetRadius(0.5f);
    pillar.SetHeight(4.0f);
    BoxCollider& turned = Box("Turned", Vec3(0, 0, -10), Vec3(2, 2, 2));
    turned.GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    // Without this the ray would still meet the box as it stood before the turn.
    Physics::SyncTransforms(scene); // turned after it joined
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0.0f), Math::Forward, 20.0f, Physics::AllLayers, &hit));
    EXPECT_NEAR(hit.Distance, 9.0f, 1e-4f);
    // The capsule's straight part reaches up to 4 / 2 - 0.5 = 1.5, so at y = 1.4 the ray still
    // meets the full radius, at 10 - 0.5.
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0, 1.4f, 0), Math::Right, 20.0f, Physics::AllLayers, &hit));
    EXPECT_NEAR(hit.Distance, 9.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0.0f), -Math::Forward, 20.0f, Physics::AllLayers, &hit));
    // Turned by 45 degrees, the box shows an edge to the ray, and half the diagonal of a 2 by 2
    // square is the root of 2.
    EXPECT_NEAR(hit.Distance, 10.0f - std::sqrt(2.0f), 1e-4f);
}

TEST_F(QueryTest, ASphereOverlapReturnsExactlyTheCollidersOfTheAskedLayersInCreationOrder)
{
    BoxCollider& monsterA = Box("MonsterA", Vec3(1, 0, 0), Vec3(1, 1, 1), monster);
    Box("Wall", Vec3(0, 0, 1), Vec3(1, 1, 1), building);
    auto& civilian = Object("Civilian", Vec3(-1.2f, 0, 0), freeMan).AddComponent<CapsuleCollider>();
    Box("Far", Vec3(10, 0, 0), Vec3(1, 1, 1), monster);
    Box("Prop", Vec3(0, 1, 0), Vec3(1, 1, 1));
    BoxCollider& sensor = Box("Sensor", Vec3(0, -1, 0), Vec3(1, 1, 1), monster);
    sensor.SetIsTrigger(true);
    Rigidbody& walker = Ball("MonsterB", Vec3(0, 0, -1.2f));
    walker.SetUseGravity(false);
    // The layer changes after the collider was made, and the query below must go by the new one.
    walker.GetGameObject().SetLayer(monster);

    std::vector<Collider*> found;
    std::uint32_t mask = app.Layers().GetMask({"Monster", "FreeMan"});
    // The wall and the prop are within reach but on other layers, and the far box is on the right
    // layer but starts at x = 9.5.
    ASSERT_EQ(Physics::OverlapSphere(scene, Vec3(0.0f), 1.0f, mask, found), 4);
    EXPECT_EQ(found[0], &monsterA);
    EXPECT_EQ(found[1], &civilian);
    EXPECT_EQ(found[2], &sensor);
    EXPECT_EQ(found[3], walker.GetGameObject().GetComponent<SphereCollider>());

    // The results replace the earlier ones. Leaving out the sensor moves the ball from index 3 to
    // index 2.
    ASSERT_EQ(Physics::OverlapSphere(scene, Vec3(0.0f), 1.0f, mask, found, QueryTriggers::Ignore), 3);
    EXPECT_EQ(found[2], walker.GetGameObject().GetComponent<SphereCollider>());
    EXPECT_TRUE(Physics::CheckSphere(scene, Vec3(0.0f), 1.0f, 1u << building));
    EXPECT_FALSE(Physics::CheckSphere(scene, Vec3(0, 5, 0), 1.0f, Physics::AllLayers));
}

TEST_F(QueryTest, ACapsuleCheckFindsGroundOnlyOnTheAskedLayer)
{
    Ground();
    Box("Crate", Vec3(5, 0.5f, 0), Vec3(1, 1, 1));
    std::uint32_t buildings = 1u << building;
    // The ground test of a character whose feet are at y = 0.02.
    EXPECT_TRUE(Physics::CheckCapsule(scene, Vec3(0, 1.02f, 0), Vec3(0, 0.47f, 0), 0.5f, buildings));
    // The lower end sphere reaches down to 0.6 - 0.5 = 0.1, which leaves a gap above the ground.
    EXPECT_FALSE(Physics::CheckCapsule(scene, Vec3(0, 2.0f, 0), Vec3(0, 0.6f, 0), 0.5f, buildings));
    EXPECT_FALSE(Physics::CheckCapsule(scene, Vec3(0, 1.02f, 0), Vec3(0, 0.47f, 0), 0.5f, 1u << monster));
    // A lying capsule reaching towards the crate's side (x = 4.5).
    EXPECT_TRUE(Physics::CheckCapsule(scene, Vec3(2, 0.5f, 0), Vec3(3.9f, 0.5f, 0), 0.65f, 1u));
    // 3.9 + 0.55 = 4.45 falls short of the side at 4.5, while the radius 0.65 above reaches 4.55.
    EXPECT_FALSE(Physics::CheckCapsule(scene, Vec3(2, 0.5f, 0), Vec3(3.9f, 0.5f, 0), 0.55f, 1u));
}

TEST_F(QueryTest, ABoxResizedAtRunTimeIsFoundAtItsNewSize)
{
    // Like the frost beam: a trigger volume stretched from its origin to where the beam hits.
    BoxCollider& beam = Box("Beam", Vec3(0.0f), Vec3(1, 1, 1), monster);
    beam.SetIsTrigger(true);
    // Scale 2 makes the unit box reach from -1 to 1, so a ray from z = -10 travels 9.
    beam.GetTransform().SetLocalScale(Vec3(2.0f));
    Run(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0, 0, -10), Math::Forward, 20.0f, Physics::AllLayers, &hit));
    EXPECT_NEAR(hit.Distance, 9.0f, 1e-4f);
    // Centre and size are in local units: the scale turns centre 6 into 12 and length 12 into 24.
    // No tick follows, so the ray must see the edit at once.
    beam.SetCenter(Vec3(0, 0, 6));
    beam.SetSize(Vec3(1, 1, 12));
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0, 0, -10), Math::Forward, 30.0f, Physics::AllLayers, &hit));
    EXPECT_NEAR(hit.Distance, 10.0f, 1e-4f); // the scaled box now spans z 0..24
    EXPECT_TRUE(Physics::CheckSphere(scene, Vec3(0, 0, 23.5f), 0.1f, Physics::AllLayers));
    EXPECT_FALSE(Physics::CheckSphere(scene, Vec3(0, 0, 24.5f), 0.1f, Physics::AllLayers));
}

TEST_F(QueryTest, QueriesSeeScriptedMovesAfterTheNextStepOrASync)
{
    BoxCollider& crate = Box("Crate", Vec3(0.0f), Vec3(1, 1, 1));
    crate.GetTransform().SetPosition(Vec3(10, 0, 0));
    // The crate is still found at its old place, because the move has not been passed on to the
    // physics world yet.
    EXPECT_TRUE(Physics::CheckSphere(scene, Vec3(0.0f), 0.1f, Physics::AllLayers));
    Physics::SyncTransforms(scene);
    EXPECT_FALSE(Physics::CheckSphere(scene, Vec3(0.0f), 0.1f, Physics::AllLayers));
    // Asking through the application instead of the scene must reach the same world here.
    EXPECT_TRUE(Physics::CheckSphere(app, Vec3(10, 0, 0), 0.1f, Physics::AllLayers));
    crate.GetTransform().SetPosition(Vec3(20, 0, 0));
    Run(1);
    EXPECT_TRUE(Physics::CheckSphere(scene, Vec3(20, 0, 0), 0.1f, Physics::AllLayers));
}
} // namespace
