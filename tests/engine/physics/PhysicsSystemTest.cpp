/*
 * Checks how physics fits into the rest of the engine: worlds per scene, a controller that
 * outlives a scene, reparenting between scenes, components built from a template, and debug lines.
 * The tests set up objects with the help of the PhysicsScene fixture, advance the application with
 * Run where a change needs a tick to show, then read component state or ask Physics queries about
 * a given scene.
 */
#include "engine/core/Log.h"
#include "engine/templates/Template.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace
{
using namespace PhysicsTest;

using PhysicsSystemTest = PhysicsScene;

TEST_F(PhysicsSystemTest, EachSceneSimulatesInItsOwnWorldWithItsOwnGravity)
{
    Scene& moon = app.CreateScene("Moon");
    moon.SetGravity(Vec3(0.0f));
    Rigidbody& earthBall = Ball("EarthBall", Vec3(0, 10, 0));
    GameObject& moonBall = moon.CreateGameObject("MoonBall");
    moonBall.GetTransform().SetPosition(Vec3(0, 10, 0));
    moonBall.AddComponent<SphereCollider>();
    moonBall.AddComponent<Rigidbody>();
    Run(25);
    // 25 steps are 0.5 s, in which a gravity of 9.81 pulls the ball down by about 1.2 units.
    EXPECT_LT(earthBall.GetTransform().Position().y, 9.0f);
    EXPECT_FLOAT_EQ(moonBall.GetTransform().Position().y, 10.0f);
    // The two balls are at the same place, each seen only from its own scene.
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere(moon, Vec3(0, 10, 0), 0.1f, Physics::AllLayers, found), 1);
    EXPECT_EQ(Physics::OverlapSphere(scene, Vec3(0, 10, 0), 0.1f, Physics::AllLayers, found), 0);

    // From here moon and moonBall refer to an unloaded scene, so what follows uses the lookup by
    // name and the other ball.
    app.UnloadScene(moon);
    EXPECT_EQ(app.FindScene("Moon"), nullptr);
    Run(2);
    EXPECT_LT(earthBall.GetTransform().Position().y, 9.0f);
}

TEST_F(PhysicsSystemTest, DontDestroyObjectsStandOnTheActiveScene)
{
    Ground();
    GameObject& fighter = app.DontDestroyScene().CreateGameObject("Fighter");
    fighter.GetTransform().SetPosition(Vec3(0, 0.5f, 0));
    auto& cc = fighter.AddComponent<CharacterController>();
    cc.SetCenter(Vec3(0, 1, 0));
    cc.Move(Vec3(0, -1, 0));
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(fighter.GetTransform().Position().y, cc.SkinWidth(), 0.01f);

    // The city goes; the next one comes with its own ground, higher up.
    app.UnloadScene(scene);
    // With no floor left the whole step of 1 is taken, leaving the feet near -1, above the top of
    // the next ground.
    cc.Move(Vec3(0, -1, 0));
    EXPECT_FALSE(cc.IsGrounded());
    Scene& next = app.CreateScene("Next");
    GameObject& ground = next.CreateGameObject("Ground");
    ground.GetTransform().SetPosition(Vec3(0, -3.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(20, 1, 20));
    // The top of the ground is at -3.5 + 0.5 = -3, and a free move of 5 would end near -6, so the
    // floor has to stop it. No tick runs in between: the move already sees the new collider.
    cc.Move(Vec3(0, -5, 0));
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(fighter.GetTransform().Position().y, -3.0f + cc.SkinWidth(), 0.01f);
}

TEST_F(PhysicsSystemTest, AnObjectReparentedIntoAnotherSceneJoinsThatWorld)
{
    Scene& other = app.CreateScene("Other");
    GameObject& crate = other.CreateGameObject("Crate");
    crate.AddComponent<BoxCollider>();
    GameObject& shelf = Object("Shelf", Vec3(0.0f));
    EXPECT_TRUE(Physics::CheckSphere(other, Vec3(0.0f), 0.1f, Physics::AllLayers));
    // Both objects sit at the origin, so the crate stays under the same probe point and the
    // results differ by scene alone.
    crate.GetTransform().SetParent(&shelf.GetTransform());
    Run(1);
    EXPECT_FALSE(Physics::CheckSphere(other, Vec3(0.0f), 0.1f, Physics::AllLayers));
    EXPECT_TRUE(Physics::CheckSphere(scene, Vec3(0.0f), 0.1f, Physics::AllLayers));
}

TEST_F(PhysicsSystemTest, TemplatesMakePhysicsComponentsWithTheirFields)
{
    // The radius of -1 is invalid input: the test expects it to be reported while the rest of the
    // template is still built.
    const char* text = R"({
        "name": "Monster", "layer": "Monster",
        "components": [
            { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.8 },
            { "type": "Rigidbody", "mass": 3, "freezeRotation": true, "drag": 0.5 },
            { "type": "BoxCollider", "isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0] }
        ],
        "children": [ { "name": "Feet", "components": [ { "type": "SphereCollider", "radius": -1 } ] },
                      { "name": "Pilot", "components": [ { "type": "CharacterController", "stepOffset": 0.2,
                                                           "skinWidth": 0.02, "enabled": false } ] } ]
    })";
    std::string error;
    auto t = Template::Parse(text, "Monster.entity.json", error);
    ASSERT_TRUE(t) << error;
    LogCapture log;
    GameObject& go = t->Instantiate(app, scene);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Monster.entity.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SphereCollider radius must not be negative"));

    auto* capsule = go.GetComponent<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    auto* body = go.GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(capsule->AttachedRigidbody(), body);
    auto* box = go.GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsTrigger());
    // A trigger stays unattached even though it shares the object with a Rigidbody.
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // The rejected -1 leaves the radius at 0.5.
    EXPECT_EQ(go.Find("Feet")->GetComponent<SphereCollider>()->Radius(), 0.5f);
    auto* pilot = go.Find("Pilot")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(pilot->StepOffset(), 0.2f);
    EXPECT_FALSE(pilot->MoverEnabled());
    Bounds b = capsule->WorldBounds();
    EXPECT_NEAR(glm::length(b.Center() - Vec3(0, 1, 0)), 0.0f, 1e-5f);
    // Half of the height of 1.8 is 0.9, and the radius gives 0.4 sideways.
    EXPECT_NEAR(glm::length(b.Extents() - Vec3(0.4f, 0.9f, 0.4f)), 0.0f, 1e-5f);
}

TEST_F(PhysicsSystemTest, TheDebugViewOutlinesColliderShapesWhileSwitchedOn)
{
    Box("Crate", Vec3(0.0f), Vec3(1, 1, 1));
    Run(1);
    EXPECT_TRUE(System().DebugLines().empty());
    System().SetDebugDrawEnabled(true);
    // The lines follow the switch at a tick, hence a Run after both changes.
    Run(1);
    ASSERT_EQ(System().DebugLines().size(), 12u); // the box's edges
    for (const DebugLine& line : System().DebugLines())
    {
        EXPECT_NEAR(glm::length(line.To - line.From), 1.0f, 1e-5f);
    }
    System().SetDebugDrawEnabled(false);
    Run(1);
    EXPECT_TRUE(System().DebugLines().empty());
}
} // namespace
