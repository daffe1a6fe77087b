/*
 * Checks when trigger callbacks arrive and which side receives them. Typically a test places a
 * trigger box, attaches a TriggerLog to one or both objects, steps the scene and compares the
 * logged names, using Runs where the number of repeated entries does not matter. Callbacks come
 * out of the simulation steps, so a change to a collider, object or layer is followed by Run
 * before the logs are read. Queries also show that colliders switched off or on are found in their
 * current state.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <algorithm>

namespace
{
using namespace PhysicsTest;

using TriggerTest = PhysicsScene;

// Collapses runs of the same entry: {"Enter:a", "Stay:a", "Stay:a", "Exit:a"} -> {"Enter:a", "Stay:a",
// "Exit:a"}.
std::vector<std::string> Runs(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& s : log)
    {
        // Merges neighbours alone, so a second Enter after an Exit would still show up.
        if (out.empty() || out.back() != s)
        {
            out.push_back(s);
        }
    }
    return out;
}

TEST_F(TriggerTest, BothSidesGetEnterStayExitInOrderAsABodyPassesThrough)
{
    std::vector<std::string> zoneLog, ballLog;
    BoxCollider& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.SetIsTrigger(true);
    zone.GetGameObject().AddComponent<TriggerLog>(&zoneLog);
    Rigidbody& ball = Ball("Ball", Vec3(-3, 0, 0), 0.25f);
    ball.GetGameObject().AddComponent<TriggerLog>(&ballLog);
    ball.SetUseGravity(false);
    ball.SetAngularDrag(0.0f);
    ball.SetVelocity(Vec3(5, 0, 0));
    // 70 steps of 5 * 0.02 = 0.1 take the ball from -3 to about 4, clear of the zone that ends at
    // 1.
    Run(70);
    EXPECT_GT(ball.GetTransform().Position().x, 3.0f);
    std::vector<std::string> zoneExpected = {"Enter:Ball", "Stay:Ball", "Exit:Ball"};
    std::vector<std::string> ballExpected = {"Enter:Zone", "Stay:Zone", "Exit:Zone"};
    EXPECT_EQ(Runs(zoneLog), zoneExpected);
    EXPECT_EQ(Runs(ballLog), ballExpected);
    // 2.5 units of overlap at 0.1 units per step: about 25 steps inside.
    auto stays = std::count(zoneLog.begin(), zoneLog.end(), "Stay:Ball");
    EXPECT_GE(stays, 20);
    EXPECT_LE(stays, 27);
}

TEST_F(TriggerTest, AColliderMovedByScriptSetsOffAStaticTrigger)
{
    std::vector<std::string> zoneLog;
    BoxCollider& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.SetIsTrigger(true);
    zone.GetGameObject().AddComponent<TriggerLog>(&zoneLog);
    BoxCollider& door = Box("Door", Vec3(-4, 0, 0), Vec3(0.5f, 0.5f, 0.5f));
    Run(3);
    EXPECT_TRUE(zoneLog.empty());
    // 80 moves of 0.1 carry the door from -4 to 4, right through the zone. Neither object has a
    // Rigidbody; a step after each move lets the overlap be noticed.
    for (int i = 0; i < 80; ++i)
    {
        door.GetTransform().Translate(Vec3(0.1f, 0, 0), Space::World);
        Run(1);
    }
    std::vector<std::string> expected = {"Enter:Door", "Stay:Door", "Exit:Door"};
    EXPECT_EQ(Runs(zoneLog), expected);
}

TEST_F(TriggerTest, DisablingAColliderSendsExitToBothSidesAndHidesItFromQueries)
{
    std::vector<std::string> zoneLog, ballLog;
    BoxCollider& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), monster);
    zone.SetIsTrigger(true);
    zone.GetGameObject().AddComponent<TriggerLog>(&zoneLog);
    Rigidbody& ball = Ball("Ball", Vec3(0, 0, 0), 0.25f);
    ball.SetUseGravity(false);
    auto& sphere = *ball.GetGameObject().GetComponent<SphereCollider>();
    ball.GetGameObject().AddComponent<TriggerLog>(&ballLog);
    Run(3);
    std::vector<Collider*> found;
    // The count of 2 takes in the trigger as well as the ball.
    EXPECT_EQ(Physics::OverlapSphere(scene, Vec3(0.0f), 0.1f, Physics::AllLayers, found), 2);

    sphere.SetEnabled(false);
    // Queries see the change at once, without a step.
    EXPECT_EQ(Physics::OverlapSphere(scene, Vec3(0.0f), 0.1f, Physics::AllLayers, found), 1);
    EXPECT_EQ(found[0], &zone);
    // Cleared after the collider was disabled, so the Exit entries below must come from the steps
    // that follow, and just one per side in five steps.
    zoneLog.clear();
    ballLog.clear();
    Run(5);
    EXPECT_EQ(zoneLog, std::vector<std::string>{"Exit:Ball"});
    // The ball's object is still active, so it hears the exit; deactivating the whole object, as
    // in the next test, silences it.
    EXPECT_EQ(ballLog, std::vector<std::string>{"Exit:Zone"});

    sphere.SetEnabled(true);
    Run(1);
    EXPECT_EQ(zoneLog.back(), "Enter:Ball");
}

TEST_F(TriggerTest, DeactivatingAnObjectTellsOnlyTheOtherSide)
{
    std::vector<std::string> zoneLog, ballLog;
    BoxCollider& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.SetIsTrigger(true);
    zone.GetGameObject().AddComponent<TriggerLog>(&zoneLog);
    Rigidbody& ball = Ball("Ball", Vec3(0, 0, 0), 0.25f);
    ball.SetUseGravity(false);
    ball.GetGameObject().AddComponent<TriggerLog>(&ballLog);
    Run(3);
    zoneLog.clear();
    ballLog.clear();
    ball.GetGameObject().SetActive(false);
    Run(2);
    EXPECT_EQ(zoneLog, std::vector<std::string>{"Exit:Ball"});
    EXPECT_TRUE(ballLog.empty());
}

// Destroys whatever enters it, at once.
struct Shredder : Behaviour
{
    int Entered = 0;
    void OnTriggerEnter(Collider& other) override
    {
        ++Entered;
        // Destroys during the callback, so other must not be touched after this call.
        GetApplication().DestroyImmediate(other.GetGameObject());
    }
};

TEST_F(TriggerTest, ACallbackMayDestroyWhatTheNextCallbackWouldHaveNamed)
{
    BoxCollider& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.SetIsTrigger(true);
    auto& shredder = zone.GetGameObject().AddComponent<Shredder>();
    std::vector<std::string> logA, logB;
    Rigidbody& a = Ball("A", Vec3(-0.5f, 0, 0), 0.25f);
    Rigidbody& b = Ball("B", Vec3(0.5f, 0, 0), 0.25f);
    a.SetUseGravity(false);
    b.SetUseGravity(false);
    a.GetGameObject().AddComponent<TriggerLog>(&logA);
    b.GetGameObject().AddComponent<TriggerLog>(&logB);
    Run(3);
    // Each enter destroys its ball before the ball's own callbacks come; nothing is left to report.
    EXPECT_EQ(shredder.Entered, 2);
    // Looked up by name, since a and b refer to destroyed bodies by now.
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_EQ(scene.Find("B"), nullptr);
    EXPECT_TRUE(logA.empty());
    EXPECT_TRUE(logB.empty());
}

TEST_F(TriggerTest, ACharacterControllerWalkingInSetsOffAPickup)
{
    Ground();
    std::vector<std::string> pickupLog;
    BoxCollider& pickup = Box("Pickup", Vec3(3, 0.5f, 0), Vec3(1, 1, 1));
    pickup.SetIsTrigger(true);
    pickup.GetGameObject().AddComponent<TriggerLog>(&pickupLog);
    GameObject& fighter = Object("Fighter", Vec3(0, 0.1f, 0));
    auto& cc = fighter.AddComponent<CharacterController>();
    cc.SetCenter(Vec3(0, 1, 0));
    // Stops at the first entry; 40 moves of 0.1 would reach 4, past the pickup's near face at 2.5.
    // The downward part of the move keeps the controller on the ground.
    for (int i = 0; i < 40 && pickupLog.empty(); ++i)
    {
        cc.Move(Vec3(0.1f, -0.2f, 0));
        Run(1);
    }
    ASSERT_FALSE(pickupLog.empty());
    EXPECT_EQ(pickupLog.front(), "Enter:Fighter");
}

TEST_F(TriggerTest, ATriggerPlacedAroundASleepingBodyStillSeesIt)
{
    Ground();
    Rigidbody& ball = Ball("Ball", Vec3(0, 0.5f, 0));
    Run(300);
    // The case depends on the body being asleep before the trigger appears, so that the meeting
    // cannot come from its own motion.
    ASSERT_TRUE(ball.IsSleeping());
    std::vector<std::string> zoneLog;
    BoxCollider& zone = Box("Pool", Vec3(0, 0.5f, 0), Vec3(3, 1, 3));
    zone.SetIsTrigger(true);
    zone.GetGameObject().AddComponent<TriggerLog>(&zoneLog);
    Run(1);
    EXPECT_EQ(zoneLog, std::vector<std::string>{"Enter:Ball"});
}

TEST_F(TriggerTest, LayersThatDoNotCollideDoNotMeet)
{
    std::vector<std::string> zoneLog;
    BoxCollider& zone = Box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), freeMan);
    zone.SetIsTrigger(true);
    zone.GetGameObject().AddComponent<TriggerLog>(&zoneLog);
    System().SetLayersCollide(freeMan, monster, false);
    Rigidbody& ball = Ball("Ball", Vec3(0, 0, 0), 0.25f);
    ball.SetUseGravity(false);
    // The layer changes after the collider was added, and the collision setting has to follow it.
    ball.GetGameObject().SetLayer(monster);
    Run(3);
    EXPECT_TRUE(zoneLog.empty());
    // The two already overlap, so allowing the pair is enough to bring an Enter at the next step.
    System().SetLayersCollide(freeMan, monster, true);
    Run(1);
    EXPECT_EQ(zoneLog, std::vector<std::string>{"Enter:Ball"});
}
} // namespace

// Off and on again, as a pooled entity is hidden and shown: each collider comes back with its own
// shape, size and place, whichever was switched off before it.
TEST_F(TriggerTest, CollidersSwitchedOffAndOnAgainAreFoundAsTheyAreNow)
{
    BoxCollider& crate = Box("Crate", Vec3(0, 0, 0), Vec3(1, 1, 1));
    GameObject& orb = Object("Orb", Vec3(20, 0, 0));
    orb.AddComponent<SphereCollider>().SetRadius(0.5f);
    Run(1);
    // The crate goes off first but the orb comes back first, and while off they swap places and
    // the crate grows from 1 to 4 units.
    crate.GetGameObject().SetActive(false);
    orb.SetActive(false);
    crate.GetGameObject().GetTransform().SetPosition(Vec3(20, 0, 0));
    crate.SetSize(Vec3(4, 4, 4));
    orb.GetTransform().SetPosition(Vec3(0, 0, 0));
    orb.SetActive(true);
    crate.GetGameObject().SetActive(true);
    Run(1);

    std::vector<Collider*> found;
    // A corner of the old crate lies outside the orb.
    EXPECT_EQ(Physics::OverlapSphere(scene, Vec3(0.45f, 0.45f, 0.45f), 0.01f, Physics::AllLayers, found), 0);
    ASSERT_EQ(Physics::OverlapSphere(scene, Vec3(0.0f, 0.0f, 0.4f), 0.01f, Physics::AllLayers, found), 1);
    EXPECT_EQ(&found[0]->GetGameObject(), &orb);
    // The resized crate reaches 20 + 2 = 22; at its former size it would have ended at 20.5.
    ASSERT_EQ(Physics::OverlapSphere(scene, Vec3(21.8f, 0.0f, 0.0f), 0.01f, Physics::AllLayers, found), 1);
    EXPECT_EQ(found[0], &crate);
}
