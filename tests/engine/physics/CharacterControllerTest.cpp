/*
 * Walks a CharacterController against boxes and checks where its feet end up and whether it counts
 * as grounded. The fixture adds a fighter to the shared physics scene, and Walk turns a velocity
 * into one move followed by one tick, carrying the fall speed from frame to frame. The cases cover
 * an edge, a wall, steps of several heights, a body placed over the controller, and a disabled
 * controller.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

namespace
{
using namespace PhysicsTest;

struct CharacterControllerTest : PhysicsScene
{
    // Initialised after the PhysicsScene base, so the scene that MakeFighter creates the object in
    // already exists.
    CharacterController& cc = MakeFighter();
    float fallSpeed = 0.0f;

    CharacterController& MakeFighter()
    {
        GameObject& go = Object("Fighter", Vec3(0, 0.3f, 0));
        auto& c = go.AddComponent<CharacterController>();
        c.SetCenter(Vec3(0, 1, 0));
        return c;
    }

    Vec3 Feet() const { return cc.GetTransform().Position(); }

    // One frame of walking with a pull of 10 units/s², as the touch controls do.
    void Walk(const Vec3& velocity)
    {
        // On the ground a constant pull of 1 keeps pressing the controller down, so a move can
        // find the floor again; in the air the speed grows by 10 * 0.02 = 0.2 a frame.
        fallSpeed = cc.IsGrounded() ? 1.0f : fallSpeed + 10.0f * kFrame;
        cc.Move((velocity - Vec3(0, fallSpeed, 0)) * kFrame);
        Run(1);
    }
};

TEST_F(CharacterControllerTest, StandsGroundedOnABoxAndFallsOffItsEdge)
{
    Box("Roof", Vec3(0, -0.5f, 0), Vec3(4, 1, 4), building);
    for (int i = 0; i < 30; ++i)
    {
        Walk(Vec3(0.0f));
    }
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(Feet().y, cc.SkinWidth(), 0.01f); // resting on the skin, not sunk in
    cc.Move(Vec3(0.0f));
    EXPECT_TRUE(cc.IsGrounded());

    int frames = 0;
    // The cap of 100 frames, 6 units at 0.06 a frame, ends the loop even if the controller stays
    // on the roof.
    while (cc.IsGrounded() && frames++ < 100)
    {
        Walk(Vec3(3, 0, 0));
    }
    EXPECT_FALSE(cc.IsGrounded());
    EXPECT_GT(Feet().x, 2.0f); // past the edge at x = 2 ...
    EXPECT_LT(Feet().x, 2.8f); // ... by less than its radius and a step
    for (int i = 0; i < 40; ++i)
    {
        Walk(Vec3(3, 0, 0));
    }
    EXPECT_FALSE(cc.IsGrounded());
    // 40 frames are 0.8 s, and ½·10·0.8² gives a fall of about 3.2 units.
    EXPECT_LT(Feet().y, -2.0f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping)
{
    Ground();
    Box("Wall", Vec3(2.5f, 2, 0), Vec3(1, 4, 40), building);
    for (int i = 0; i < 100; ++i)
    {
        Walk(Vec3(3, 0, 3));
    }
    EXPECT_LE(Feet().x, 2.0f - cc.Radius() + 1e-3f);
    EXPECT_GT(Feet().x, 2.0f - cc.Radius() - cc.SkinWidth() - 0.05f);
    // Unhindered, 100 frames would carry it 6 units along z.
    EXPECT_GT(Feet().z, 5.0f);
    EXPECT_TRUE(cc.IsGrounded());
}

struct StepCase
{
    const char* Name;
    float Height;
    bool Climbs;
};

class Steps : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(Steps, UpToStepOffsetAreClimbedAndTallerOnesBlock)
{
    Ground();
    Box("Kerb", Vec3(3, GetParam().Height * 0.5f, 0), Vec3(2, GetParam().Height, 4), building);
    for (int i = 0; i < 55; ++i) // 3.3 units: onto the middle of the kerb
    {
        Walk(Vec3(3, 0, 0));
    }
    if (GetParam().Climbs)
    {
        EXPECT_GT(Feet().x, 3.0f);
        EXPECT_NEAR(Feet().y, GetParam().Height + cc.SkinWidth(), 0.02f);
    }
    else
    {
        EXPECT_LT(Feet().x, 2.0f - cc.Radius() + 1e-3f);
        EXPECT_NEAR(Feet().y, cc.SkinWidth(), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(CharacterControllerTest, Steps,
                         ::testing::Values(StepCase{"Kerb", 0.2f, true},
                                           StepCase{"JustUnderStepOffset", 0.29f, true},
                                           StepCase{"Wall", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CharacterControllerTest, StepsOutOfABodyThatMovedIntoIt)
{
    Ground();
    for (int i = 0; i < 10; ++i)
    {
        Walk(Vec3(0.0f));
    }
    // Spans x from 0.3 to 0.8, so its near face is the 0.3 the controller must end clear of.
    BoxCollider& crate = Box("Crate", Vec3(0.55f, 1, 0), Vec3(0.5f, 2, 2));
    crate.GetGameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    Walk(Vec3(0.0f));
    EXPECT_LT(Feet().x, 0.3f - cc.Radius() + 1e-3f);
    EXPECT_TRUE(cc.IsGrounded());
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove)
{
    Ground();
    cc.SetEnabled(false);
    EXPECT_FALSE(cc.MoverEnabled());
    EXPECT_EQ(cc.Move(Vec3(1, 0, 0)), Vec3(0.0f));
    EXPECT_EQ(Feet(), Vec3(0, 0.3f, 0));
    // Feet at 0.3 plus a centre offset of 1 put this probe in the middle of the controller.
    EXPECT_FALSE(Physics::CheckSphere(scene, Vec3(0, 1.3f, 0), 0.1f, Physics::AllLayers));
    cc.SetEnabled(true);
    EXPECT_TRUE(Physics::CheckSphere(scene, Vec3(0, 1.3f, 0), 0.1f, Physics::AllLayers));
}
} // namespace
