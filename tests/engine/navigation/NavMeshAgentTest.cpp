/*
 * Walks agents over a ground with a wall across its middle and checks steering, arrival and how
 * agents come and go. The fixture gives the scene a navigation mesh, and agents added on it join
 * the navigation system's crowd. A destination leads to a path within some frames, the agent then
 * moves its transform along it, and a remaining distance of exactly zero marks arrival. Disabling,
 * deactivating, destroying or unloading takes an agent out of the crowd again.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/app/Application.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/INavAgentBodyLink.h"
#include "engine/templates/Template.h"
#include "tests/engine/navigation/NavTestScenes.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;

struct NavMeshAgentTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Nav");
    NavigationSystem& nav = *app.GetSubsystem<NavigationSystem>();

    // The mesh is set before a test spawns its agents, so they can be placed on it at once.
    NavMeshAgentTest() { nav.SetNavMesh(scene, NavTest::WallMesh()); }

    NavMeshAgent& Spawn(const Vec3& at, const char* name = "Walker")
    {
        GameObject& go = scene.CreateGameObject(name);
        // The position is set before the component is added, because the agent takes its place on
        // the mesh right then, from where the object stands.
        go.GetTransform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    // Runs frames until the agent arrives or the time is up; returns the seconds it took.
    float RunUntilArrived(NavMeshAgent& agent, float maxSeconds)
    {
        // Without a path the remaining distance is infinite, so the loop also waits for one. It
        // ends at the time limit as well, so callers have to check the arrival themselves.
        float t = 0.0f;
        while (t < maxSeconds && agent.RemainingDistance() != 0.0f)
        {
            app.Tick(Frame);
            t += Frame;
        }
        return t;
    }
};

struct BodyRecord
{
    // Counts the notifications, so that a test can show that none came.
    int Calls = 0;
    bool Kinematic = false;
};

// A rigid body stand-in: records what the agent tells it (the record outlives the body).
struct FakeBody : Component, INavAgentBodyLink
{
    // Has to point to a record before an agent controls the body, since the call below writes
    // through it.
    BodyRecord* Record = nullptr;
    void SetNavAgentControl(bool agentDrives) override
    {
        ++Record->Calls;
        Record->Kinematic = agentDrives;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallWhileItsRemainingDistanceShrinks)
{
    NavMeshAgent& agent = Spawn({0, 0, -10});
    ASSERT_TRUE(agent.IsOnNavMesh());
    // Having no destination reads as infinity, not zero, so it can't be mistaken for arrival.
    EXPECT_EQ(agent.RemainingDistance(), NavMeshAgent::Infinity);
    const Vec3 goal{0, 0, 10};
    ASSERT_TRUE(agent.SetDestination(goal));
    // The path need not be there in the same frame; up to half a second is allowed for it.
    for (int i = 0; i < 30 && !agent.HasPath(); ++i)
    {
        app.Tick(Frame);
    }
    ASSERT_TRUE(agent.HasPath());
    // Round an end of the wall the way is at least 2 * sqrt(10² + 10²) = 28.28, so a value above
    // 28 shows that the length of the path is measured.
    const float first = agent.RemainingDistance();
    EXPECT_GT(first, 28.0f) << "the straight line through the wall is 20";
    std::vector<NavDebugLine> lines;
    nav.CollectAgentPathLines(lines);
    // A path that bends round the wall has at least two segments, running from the agent to the
    // goal.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_LT(Math::Distance(lines.front().From, agent.GetTransform().Position()), 0.2f);
    EXPECT_LT(Math::Distance(lines.back().To, goal), 0.2f);

    float previous = first;
    float seconds = 0.0f;
    while (seconds < 20.0f && agent.RemainingDistance() != 0.0f)
    {
        // Takes a sample every quarter second; the small allowance below lets the distance waver
        // slightly between samples.
        app.RunFrames(15, Frame);
        seconds += 0.25f;
        const Vec3 p = agent.GetTransform().Position();
        EXPECT_FALSE(std::fabs(p.x) < 10.0f && std::fabs(p.z) < 0.5f)
            << "walked through the wall at " << p.x << ", " << p.z;
        const float now = agent.RemainingDistance();
        EXPECT_LE(now, previous + 0.01f);
        previous = now;
    }
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_LT(Math::Distance(agent.GetTransform().Position(), goal), 0.1f);
    // Arrival doesn't drop the path, so HasPath can't serve as a sign that the agent is still
    // walking.
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(Math::Length(agent.Velocity()), 0.2f);
}

TEST_F(NavMeshAgentTest, ChasingAPointThatMovesEveryFrameKeepsAPathAndClosesIn)
{
    NavMeshAgent& agent = Spawn({-15, 0, -12});
    Vec3 target{-15, 0, 8};
    int framesWithPath = 0;
    const int frames = 600;
    for (int i = 0; i < frames; ++i)
    {
        target.x = -15.0f + 2.0f * static_cast<float>(i) * Frame; // 2 m/s along the far side of the wall
        // Subtracting the agent's own forward direction aims one unit short of the target once the
        // agent faces it. The destination changes in each frame, so the agent has to keep its old
        // path while a new one is found.
        agent.SetDestination(target - agent.GetTransform().Forward());
        app.Tick(Frame);
        framesWithPath += agent.HasPath() ? 1 : 0;
    }
    // Allows a gap in fewer than 60 of the 600 frames, for instance before the first path is
    // ready.
    EXPECT_GT(framesWithPath, frames * 9 / 10);
    EXPECT_LT(Math::Distance(agent.GetTransform().Position(), target),
              2.0f); // one unit short, and a little lag
}

TEST_F(NavMeshAgentTest, StopsWhereItStandsWhenItsOwnPositionBecomesTheDestination)
{
    NavMeshAgent& agent = Spawn({-20, 0, -20});
    // At 24 m/s² a speed of 3 m/s is gone in 0.125 s, about 8 frames, so the 30 frames below are
    // ample for braking.
    agent.SetAcceleration(24.0f);
    agent.SetSpeed(3.0f);
    agent.SetDestination({-20, 0, 20});
    app.RunFrames(90, Frame);
    for (int i = 0; i < 30; ++i)
    {
        // Repeated in each frame, since the agent's position still shifts while it brakes.
        agent.SetDestination(agent.GetTransform().Position());
        app.Tick(Frame);
    }
    EXPECT_LT(agent.RemainingDistance(), 0.3f);
    EXPECT_LT(Math::Length(agent.Velocity()), 0.05f);
    const Vec3 standing = agent.GetTransform().Position();
    // No more destinations are set here; the agent must not drift or walk back to an earlier one.
    app.RunFrames(30, Frame);
    EXPECT_LT(Math::Distance(agent.GetTransform().Position(), standing), 0.01f);
}

struct OffMeshCase
{
    const char* Name;
    Vec3 Destination;
    Vec3 Expected; // the reachable point nearest to it
};

class NavMeshAgentOffMesh : public NavMeshAgentTest, public ::testing::WithParamInterface<OffMeshCase>
{
};

TEST_P(NavMeshAgentOffMesh, DestinationGoesToTheNearestReachablePoint)
{
    const OffMeshCase& c = GetParam();
    NavMeshAgent& agent = Spawn({0, 0, -10});
    ASSERT_TRUE(agent.SetDestination(c.Destination));
    // Checked before a frame has run: the destination is moved onto the mesh as soon as it is set,
    // and reading it back gives the moved point.
    EXPECT_LT(Math::Distance(agent.Destination(), c.Expected), 0.35f);
    RunUntilArrived(agent, 20.0f);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_LT(Math::Distance(agent.GetTransform().Position(), c.Expected), 0.35f);
}

// The mesh ends 0.6 short of walls and edges: the wall's face at z = -0.5 gives -1.1, and the
// ground's edge at 30 gives 29.4. The point inside the wall lies nearer to its -z side and so goes
// there; the high one drops straight down.
INSTANTIATE_TEST_SUITE_P(NavMeshAgent, NavMeshAgentOffMesh,
                         ::testing::Values(OffMeshCase{"InsideTheWall", {0, 0, -0.3f}, {0, 0, -1.1f}},
                                           OffMeshCase{"PastTheGroundsEdge", {35, 0, -10}, {29.4f, 0, -10}},
                                           OffMeshCase{"HighAboveTheGround", {-5, 30, -20}, {-5, 0, -20}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavMeshAgentTest, DisablingFreezesItWhereItStandsAndEnablingResumesFromTheNearestMeshPoint)
{
    NavMeshAgent& agent = Spawn({-20, 0, -20});
    const Vec3 goal{-20, 0, 20};
    ASSERT_TRUE(agent.SetDestination(goal));
    app.RunFrames(120, Frame);
    const Vec3 stopped = agent.GetTransform().Position();
    // Makes sure the agent was well under way, or standing still afterwards would show nothing.
    ASSERT_GT(stopped.z, -18.0f);

    agent.SetEnabled(false);
    // Disabling takes effect at once, with no frame in between.
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(nav.CrowdAgentCount(), 0u);
    app.RunFrames(60, Frame);
    EXPECT_EQ(agent.GetTransform().Position(), stopped);
    EXPECT_EQ(agent.RemainingDistance(), NavMeshAgent::Infinity);

    // Thrown while disabled, as a knock-down does: it comes back to the mesh below.
    agent.GetTransform().SetPosition(stopped + Vec3(1, 3, 0));
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // The agent drops from a height of 3 back to the ground but keeps the sideways shift of 1.
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);
    EXPECT_NEAR(agent.GetTransform().Position().x, stopped.x + 1, 0.05f);
    // No destination is set again; the one from before the disabling must still hold.
    RunUntilArrived(agent, 20.0f);
    EXPECT_LT(Math::Distance(agent.GetTransform().Position(), goal), 0.1f);
}

TEST_F(NavMeshAgentTest, AngularSpeedTurnsTheTransformGradually)
{
    NavMeshAgent& agent = Spawn({-20, 0, -10});
    agent.SetAngularSpeed(90.0f);
    ASSERT_TRUE(agent.SetDestination({-20, 0, -25})); // straight behind
    app.RunFrames(10, Frame);
    const float turned = Math::Angle(Math::Forward, agent.GetTransform().Forward());
    // 90 degrees a second allows 1.5 degrees a frame, so 15 in ten frames. The lower bound leaves
    // room for one frame without turning: 9 * 1.5 = 13.5.
    EXPECT_LE(turned, 15.01f); // 90 degrees a second for 10 frames
    EXPECT_GE(turned, 13.4f);
    // Half a turn takes 120 frames at this rate, and 130 have run by now.
    app.RunFrames(120, Frame);
    EXPECT_LT(agent.GetTransform().Forward().z, -0.99f);
}

TEST_F(NavMeshAgentTest, KeepsItsRigidBodyKinematicWhileEnabled)
{
    GameObject& go = scene.CreateGameObject("Monster");
    go.GetTransform().SetPosition({5, 0, 5});
    BodyRecord body;
    // The record is attached before the agent is added, because adding the agent already tells the
    // body that it is being driven.
    go.AddComponent<FakeBody>().Record = &body;
    NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
    EXPECT_TRUE(body.Kinematic);
    agent.SetEnabled(false);
    EXPECT_FALSE(body.Kinematic);
    agent.SetEnabled(true);
    EXPECT_TRUE(body.Kinematic);
    // Deactivating the object must free the body just as disabling the component does.
    go.SetActive(false);
    EXPECT_FALSE(body.Kinematic);
    EXPECT_EQ(nav.AgentCount(), 0u);
    go.SetActive(true);
    EXPECT_TRUE(body.Kinematic);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // Taken just before the destruction, as the earlier switches have already raised the count.
    const int calls = body.Calls;
    app.DestroyImmediate(go);
    EXPECT_EQ(body.Calls, calls) << "a body being destroyed is not called";
    EXPECT_EQ(nav.CrowdAgentCount(), 0u);
}

TEST_F(NavMeshAgentTest, CrowdGrowsAndDestroyedAgentsLeaveNoEntries)
{
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i)
    {
        // Ten columns from x = -25 to 20 and ten rows from z = -25 to -7, all in front of the
        // wall, with destinations mirrored in x behind it.
        const float x = -25.0f + static_cast<float>(i % 10) * 5.0f;
        const float z = -25.0f + static_cast<float>(i / 10) * 2.0f;
        agents.push_back(&Spawn({x, 0, z}));
        agents.back()->SetDestination({-x, 0, 20});
    }
    EXPECT_EQ(nav.CrowdAgentCount(), 100u);
    app.RunFrames(30, Frame);
    for (std::size_t i = 0; i < agents.size(); i += 2)
    {
        // Removes the agents with even indices. Their pointers stay in the vector but are dead
        // after the next frame, so the loop below starts at 1 and steps by 2.
        app.Destroy(agents[i]->GetGameObject());
    }
    app.RunFrames(30, Frame);
    EXPECT_EQ(nav.CrowdAgentCount(), 50u);
    EXPECT_EQ(nav.AgentCount(), 50u);
    for (std::size_t i = 1; i < agents.size(); i += 2)
    {
        EXPECT_TRUE(agents[i]->IsOnNavMesh());
        EXPECT_TRUE(agents[i]->HasPath());
    }
    // Unloading with 50 agents still walking must clear them as well; the two frames at the end
    // run the system without them.
    app.UnloadSceneImmediate(scene);
    EXPECT_EQ(nav.AgentCount(), 0u);
    EXPECT_EQ(nav.CrowdAgentCount(), 0u);
    app.RunFrames(2, Frame);
}

TEST_F(NavMeshAgentTest, WaitsForAMeshAndUsesTheActiveScenesMeshOutsideAnyScene)
{
    nav.SetNavMesh(scene, nullptr);
    NavMeshAgent& local = Spawn({5, 0, 5});
    // This object lives outside the test's scene and has no mesh of its own there, so it depends
    // on the active scene's.
    GameObject& keeper = app.DontDestroyScene().CreateGameObject("Keeper");
    keeper.GetTransform().SetPosition({-5, 0, 5});
    NavMeshAgent& kept = keeper.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(local.IsOnNavMesh());
    EXPECT_FALSE(kept.IsOnNavMesh());
    // The call reports failure as there is no mesh yet, but the agent keeps the destination for
    // later.
    EXPECT_FALSE(local.SetDestination({5, 0, 15}));
    app.RunFrames(5, Frame);
    EXPECT_EQ(local.GetTransform().Position(), Vec3(5, 0, 5));

    // Both waiting agents join the mesh during this call, before a frame runs.
    nav.SetNavMesh(scene, NavTest::WallMesh());
    EXPECT_TRUE(local.IsOnNavMesh());
    EXPECT_TRUE(kept.IsOnNavMesh());
    // Compares pointers, so WallMesh has to hand out the same mesh on each call.
    EXPECT_EQ(nav.NavMeshFor(keeper), NavTest::WallMesh().get());
    RunUntilArrived(local, 10.0f); // the remembered destination
    EXPECT_LT(Math::Distance(local.GetTransform().Position(), {5, 0, 15}), 0.1f);
    // The keeper isn't part of the test's scene, so it is removed by hand.
    app.DestroyImmediate(keeper);
}

TEST_F(NavMeshAgentTest, ReadsItsFieldsFromATemplate)
{
    // The values are chosen to be told apart from one another, and the agent starts disabled so
    // that reading the fields can be checked before it joins the system.
    const char* text =
        R"({ "name": "Monster", "position": [4, 0, 4], "components": [ { "type": "NavMeshAgent",
        "speed": 3, "angularSpeed": 360, "acceleration": 24, "stoppingDistance": 1.5, "radius": 0.8,
        "height": 3, "baseOffset": 0.25, "enabled": false } ] })";
    std::string error;
    auto t = Template::Parse(text, "Monster.json", error);
    ASSERT_TRUE(t) << error;
    GameObject& go = t->Instantiate(app, scene);
    auto* agent = go.GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
    EXPECT_FLOAT_EQ(agent->Speed(), 3.0f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 360.0f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 24.0f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 1.5f);
    EXPECT_FLOAT_EQ(agent->Radius(), 0.8f);
    EXPECT_FLOAT_EQ(agent->Height(), 3.0f);
    EXPECT_FALSE(agent->Enabled());
    EXPECT_EQ(nav.AgentCount(), 0u);
    agent->SetEnabled(true);
    // Enabling puts the object on the mesh at height 0 and raises it by the base offset of 0.25.
    EXPECT_NEAR(go.GetTransform().Position().y, 0.25f, 0.2f);
}
} // namespace
