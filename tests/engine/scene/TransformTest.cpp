/*
 * Checks transform arithmetic through a parent chain: world and local values must agree when
 * either is set, and reparenting, looking at a point, rotating and translating must give the
 * expected pose. Quarter turns and whole numbers are used so that results can be worked out by
 * hand. Path lookup through the hierarchy is covered as well.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

// Compares by component with a tolerance, since rotations leave small rounding errors that exact
// equality would reject.
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Test");
};

TEST_F(TransformTest, WorldAndLocalRoundTripThroughAParentChain)
{
    Transform& a = scene.CreateGameObject("a").GetTransform();
    Transform& b = scene.CreateGameObject("b", &a).GetTransform();
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalRotation(Math::Euler(0, 90, 0));
    a.SetLocalScale({2, 2, 2});
    b.SetLocalPosition({0, 0, 1});
    // Forward of a is +x: one local unit forward, scaled by 2.
    ExpectVec(b.Position(), {12, 0, 0});
    ExpectVec(b.Forward(), {1, 0, 0});

    // Setting a world position has to undo the parent: (3, 4, 5) less (10, 0, 0) is (-7, 4, 5),
    // turned back by 90 degrees (-5, 4, -7), and halved (-2.5, 2, -3.5) as the local position.
    b.SetPosition({3, 4, 5});
    ExpectVec(b.Position(), {3, 4, 5});
    ExpectVec(a.TransformPoint(b.LocalPosition()), {3, 4, 5});
    ExpectVec(a.InverseTransformPoint(b.Position()), b.LocalPosition());

    b.SetRotation(Math::Euler(0, 0, 0));
    // Compared by angle because a quaternion and its negative stand for the same rotation.
    EXPECT_LT(Math::Angle(b.Rotation(), Math::Euler(0, 0, 0)), 0.01f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked)
{
    Transform& a = scene.CreateGameObject("a").GetTransform();
    Transform& c = scene.CreateGameObject("c").GetTransform();
    a.SetPosition({5, 0, 0});
    a.SetRotation(Math::Euler(0, 45, 0));
    c.SetPosition({1, 2, 3});
    // With true, the local values are recomputed so that the world position stays put under the
    // turned parent.
    c.SetParent(&a, true);
    ExpectVec(c.Position(), {1, 2, 3});
    c.SetParent(nullptr, false);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_EQ(scene.RootObjects().size(), 2u);
}

TEST_F(TransformTest, LookAtStaysUprightAndFindWalksPaths)
{
    GameObject& root = scene.CreateGameObject("Player");
    GameObject& ring = scene.CreateGameObject("FlyRing", &root.GetTransform());
    GameObject& body = scene.CreateGameObject("Body", &ring.GetTransform());
    // Path lookup must reach inactive objects too.
    body.SetActive(false);
    EXPECT_EQ(root.GetTransform().Find("FlyRing/Body"), &body.GetTransform());
    EXPECT_EQ(root.Find("FlyRing/Nope"), nullptr);
    // A scene path begins with the root object's own name, while a lookup from an object begins
    // with its child.
    EXPECT_EQ(scene.Find("Player/FlyRing/Body"), &body);

    Transform& t = root.GetTransform();
    t.LookAt(Vec3(10, 5, 10));
    Vec3 up = t.Up();
    // The target direction has length 15 and rises by 5, so the up vector keeps a y of about 0.94.
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(t.Right().y, 0.0f, 1e-4f); // no roll
    t.LookAt(Vec3(10, 0, 0));
    ExpectVec(t.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, RotateAndTranslateInSelfAndWorldSpace)
{
    Transform& t = scene.CreateGameObject("t").GetTransform();
    t.Rotate({0, 90, 0});
    // Moves along the object's own axes by default: after the turn its forward is +x, so 2 forward
    // gives (2, 0, 0).
    t.Translate({0, 0, 2});
    ExpectVec(t.Position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    ExpectVec(t.Position(), {2, 0, 2});
}
} // namespace
