/*
 * Checks the motion of Rigidbody components in the world of the fixture's scene: falling and
 * resting, gravity, force modes, explosions, frozen rotation, kinematic pushing, compound bodies,
 * sleeping and teleporting. A test adds colliders and a body, lets Run advance the simulation, and
 * compares transforms and velocities with values worked out by hand, with tolerances for stepping
 * and contact. Parameterised fixtures run the same test code over a table of cases.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

namespace
{
using namespace PhysicsTest;

using RigidbodyTest = PhysicsScene;

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheGround)
{
    Ground();
    Rigidbody& ball = Ball("Ball", Vec3(0, 5, 0));
    Run(25);
    // After 0.5 s the drop is about ½·9.81·0.25 = 1.23 units and the speed about 4.9, so both
    // bounds leave room.
    EXPECT_LT(ball.GetTransform().Position().y, 4.0f);
    EXPECT_LT(ball.Velocity().y, -3.0f);
    Run(200);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.05f);
}

struct RestCase
{
    const char* Name;
    Vec3 Euler;       // starting orientation of the capsule
    float RestHeight; // of its centre on ground at y = 0
};

class CapsuleOnBox : public PhysicsScene, public ::testing::WithParamInterface<RestCase>
{
};

TEST_P(CapsuleOnBox, LandsAndRestsOnItsSurface)
{
    Ground();
    GameObject& go = Object("Monster", Vec3(0, 3, 0));
    // Set before the body is added, so the simulation starts from this orientation.
    go.GetTransform().SetEulerAngles(GetParam().Euler);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(2.0f);
    Rigidbody& body = go.AddComponent<Rigidbody>();
    Run(200);
    EXPECT_NEAR(go.GetTransform().Position().y, GetParam().RestHeight, 0.03f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    EXPECT_LT(std::abs(go.GetTransform().Position().x), 0.05f);
}

// Upright, the centre rests at half the height, 2.0 / 2 = 1; on its side it rests at the radius,
// 0.4, whichever way the axis points.
INSTANTIATE_TEST_SUITE_P(RigidbodyTest, CapsuleOnBox,
                         ::testing::Values(RestCase{"Standing", Vec3(0.0f), 1.0f},
                                           RestCase{"Lying", Vec3(0, 0, 90), 0.4f},
                                           RestCase{"LyingAcross", Vec3(90, 30, 0), 0.4f}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct GravityCase
{
    const char* Name;
    Vec3 Gravity;
    float Expected; // drop after one second, from ½·g·t²
};

class SceneGravity : public PhysicsScene, public ::testing::WithParamInterface<GravityCase>
{
};

TEST_P(SceneGravity, DrivesTheFallOfBodiesInItsWorld)
{
    scene.SetGravity(GetParam().Gravity);
    Rigidbody& ball = Ball("Ball", Vec3(0, 100, 0));
    // 50 steps are one second. Summing the steps gives g·0.02²·(1 + 2 + ... + 50) =
    // 9.81·0.0004·1275 = 5.003 instead of 4.905, 2% too far and inside the 3% margin below. The
    // fixed 1e-4 serves the case without gravity, where the relative margin is zero.
    Run(50);
    // Semi-implicit stepping falls a little further than the exact curve.
    EXPECT_NEAR(100.0f - ball.GetTransform().Position().y, GetParam().Expected,
                GetParam().Expected * 0.03f + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RigidbodyTest, SceneGravity,
                         ::testing::Values(GravityCase{"Default", Vec3(0, -9.81f, 0), 4.905f},
                                           GravityCase{"Weak", Vec3(0, -2, 0), 1.0f},
                                           GravityCase{"None", Vec3(0, 0, 0), 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct ForceCase
{
    const char* Name;
    ForceMode Mode;
    float Expected; // velocity after one step, for 10 units of force on a body of mass 2
};

class ForceModes : public PhysicsScene, public ::testing::WithParamInterface<ForceCase>
{
};

TEST_P(ForceModes, ChangeVelocityAsDocumented)
{
    Rigidbody& ball = Ball("Ball", Vec3(0, 10, 0));
    ball.SetUseGravity(false);
    ball.SetAngularDrag(0.0f);
    ball.SetMass(2.0f);
    ball.AddForce(Vec3(10, 0, 0), GetParam().Mode);
    Run(1);
    EXPECT_NEAR(ball.Velocity().x, GetParam().Expected, 1e-4f);
}

// Force and Impulse are divided by the mass of 2, the other two ignore it; Force and Acceleration
// are also scaled by the step of 0.02 s. The results are 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(RigidbodyTest, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * kFrame},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kFrame},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RigidbodyTest, ExplosionPushesAwayFromItsCentreWeakerWithDistance)
{
    scene.SetGravity(Vec3(0.0f));
    Rigidbody& near = Ball("Near", Vec3(1, 0, 0));
    Rigidbody& far = Ball("Far", Vec3(0, 0, -3));
    Rigidbody& above = Ball("Above", Vec3(0, 2, 0));
    Rigidbody& outside = Ball("Outside", Vec3(-6, 0, 0));
    for (Rigidbody* b : {&near, &far, &above, &outside})
    {
        b->AddExplosionForce(10.0f, Vec3(0.0f), 5.0f, ForceMode::VelocityChange);
    }
    // The push fades linearly with the distance between centres: at 1 of 5 units 10 * 0.8 = 8
    // remains, at 3 it is 4, at 2 it is 6, and at 6, beyond the radius, nothing. The velocities
    // are read before a step has run.
    EXPECT_NEAR(near.Velocity().x, 10.0f * (1.0f - 1.0f / 5.0f), 1e-4f);
    EXPECT_NEAR(far.Velocity().z, -10.0f * (1.0f - 3.0f / 5.0f), 1e-4f);
    EXPECT_NEAR(above.Velocity().y, 10.0f * (1.0f - 2.0f / 5.0f), 1e-4f);
    EXPECT_EQ(outside.Velocity(), Vec3(0.0f));
    Run(10);
    // 0.2 s at speed 8 adds about 1.6 to the starting 1; at speed 4 the far ball gains about 0.8.
    EXPECT_GT(near.GetTransform().Position().x, 1.5f);
    EXPECT_LT(far.GetTransform().Position().z, -3.5f);
}

TEST_F(RigidbodyTest, AddedAtRunTimeMakesAStaticPropFall)
{
    Ground();
    BoxCollider& prop = Box("Hydrant", Vec3(0, 3, 0), Vec3(0.5f, 1, 0.5f));
    Run(20);
    EXPECT_FLOAT_EQ(prop.GetTransform().Position().y, 3.0f);
    Rigidbody& body = prop.GetGameObject().AddComponent<Rigidbody>();
    // The collider already on the object joins the body at once, without a step.
    EXPECT_EQ(prop.AttachedRigidbody(), &body);
    Run(150);
    EXPECT_NEAR(prop.GetTransform().Position().y, 0.5f, 0.05f);
    app.DestroyImmediate(prop.GetGameObject()); // parts and body leave together
    // Steps the world after the removal; prop and body must not be used any more.
    Run(2);
}

class FreezeRotation : public PhysicsScene, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FreezeRotation, KeepsATiltedBoxFromTurningAsItLands)
{
    Ground();
    BoxCollider& box = Box("Crate", Vec3(0, 2, 0), Vec3(1, 1, 1));
    box.GetTransform().SetEulerAngles(Vec3(0, 0, 30));
    Quat before = box.GetTransform().Rotation();
    Rigidbody& body = box.GetGameObject().AddComponent<Rigidbody>();
    body.SetFreezeRotation(GetParam());
    Run(150);
    float turned = Math::Angle(before, box.GetTransform().Rotation());
    if (GetParam())
    {
        EXPECT_LT(turned, 0.01f);
    }
    else
    {
        // The angle is in degrees: a free box tilted by 30 tips onto a face and turns far more
        // than 10.
        EXPECT_GT(turned, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(RigidbodyTest, FreezeRotation, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Frozen" : "Free"); });

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes)
{
    Ground();
    BoxCollider& pusher = Box("Pusher", Vec3(-2, 0.5f, 0), Vec3(1, 1, 2));
    Rigidbody& kinematic = pusher.GetGameObject().AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    Rigidbody& ball = Ball("Ball", Vec3(0, 0.5f, 0));
    Run(5);
    for (int i = 0; i < 50; ++i)
    {
        // Small moves with a step after each let contact push the ball along. 50 of 0.05 add up to
        // 2.5, from -2 to 0.5, where the leading face is at x = 1.
        pusher.GetTransform().Translate(Vec3(0.05f, 0, 0), Space::World);
        Run(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-4f); // gravity does not move it
    EXPECT_GT(ball.GetTransform().Position().x, 1.0f);
}

TEST_F(RigidbodyTest, ABodyOfSeveralCollidersMovesAsOneAndReportsItsParts)
{
    Ground();
    GameObject& hydrant = Object("Hydrant", Vec3(0, 3, 0));
    auto& base = hydrant.AddComponent<BoxCollider>();
    GameObject& head = scene.CreateGameObject("Head", &hydrant.GetTransform());
    head.GetTransform().SetLocalPosition(Vec3(0, 1, 0));
    auto& cap = head.AddComponent<SphereCollider>();
    std::vector<std::string> hydrantLog;
    hydrant.AddComponent<TriggerLog>(&hydrantLog);
    Rigidbody& body = hydrant.AddComponent<Rigidbody>();
    EXPECT_EQ(base.AttachedRigidbody(), &body);
    EXPECT_EQ(cap.AttachedRigidbody(), &body);
    Run(150);
    EXPECT_NEAR(hydrant.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(head.GetTransform().Position().y, 1.5f, 0.03f);

    std::vector<Collider*> found;
    // The probe reaches from 1.5 to 1.7, above the box's top at 1, so it meets the sphere alone.
    ASSERT_EQ(Physics::OverlapSphere(scene, Vec3(0, 1.6f, 0), 0.1f, Physics::AllLayers, found), 1);
    EXPECT_EQ(found[0], &cap);
    // A trigger around the head only: the part that touches is named, and the body's object hears of it.
    BoxCollider& spray = Box("Spray", Vec3(0, 1.8f, 0), Vec3(2, 0.4f, 2));
    // Covers heights 1.6 to 2.0, which the head reaches and the box below does not.
    spray.SetIsTrigger(true);
    std::vector<std::string> sprayLog;
    spray.GetGameObject().AddComponent<TriggerLog>(&sprayLog);
    Run(2);
    ASSERT_FALSE(sprayLog.empty());
    EXPECT_EQ(sprayLog.front(), "Enter:Head");
    ASSERT_FALSE(hydrantLog.empty());
    EXPECT_EQ(hydrantLog.front(), "Enter:Spray");

    // Without its body the parts stay where they are, as static colliders.
    hydrant.RemoveComponent(body);
    // Detached at once; body itself no longer refers to a live component.
    EXPECT_EQ(cap.AttachedRigidbody(), nullptr);
    Run(20);
    EXPECT_NEAR(head.GetTransform().Position().y, 1.5f, 0.03f);
    EXPECT_TRUE(Physics::CheckSphere(scene, Vec3(0, 1.6f, 0), 0.1f, Physics::AllLayers));
}

TEST_F(RigidbodyTest, ASleepingBodyFallsWhenWhatItRestsOnGoesAway)
{
    BoxCollider& table = Box("Table", Vec3(0, 1, 0), Vec3(2, 0.2f, 2));
    Rigidbody& ball = Ball("Ball", Vec3(0, 2, 0));
    Run(300);
    ASSERT_TRUE(ball.IsSleeping());
    table.SetEnabled(false);
    // The ball rested near 1.1 + 0.5 = 1.6. Half a second of free fall takes it about 1.2 lower,
    // whereas a body left asleep would hang in place.
    Run(25);
    EXPECT_FALSE(ball.IsSleeping());
    EXPECT_LT(ball.GetTransform().Position().y, 1.0f);
}

TEST_F(RigidbodyTest, ScriptedMovesTeleportTheBodyAndKeepItsVelocity)
{
    scene.SetGravity(Vec3(0.0f));
    Rigidbody& ball = Ball("Ball", Vec3(0, 0, 0));
    ball.SetAngularDrag(0.0f);
    ball.SetVelocity(Vec3(1, 0, 0));
    Run(10);
    ball.GetTransform().SetPosition(Vec3(10, 0, 0));
    Run(10);
    // 0.2 s at speed 1 after the jump gives 10.2. The jump of almost 10 units must not show up as
    // velocity.
    EXPECT_NEAR(ball.GetTransform().Position().x, 10.2f, 1e-3f);
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-4f);
}
} // namespace
