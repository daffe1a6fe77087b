/*
 * Moves agents over navigation meshes with one Detour crowd per scene that has a mesh. A
 * registered agent joins the crowd of its own scene, or else of the active scene, and waits
 * unattached while neither has a mesh near it. Each frame first carries transform changes made by
 * others into the crowds, then steps the crowds, then decides arrival and writes positions back.
 * The position and version last written to a transform tell the system's own moves from those of
 * others. An agent's Motion and its request in the crowd have to change together.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavAllocator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <algorithm>
#include <cmath>

namespace Engine
{
using NavDetail::Ptr;
using NavDetail::ToVec;

namespace
{
// Grow doubles this when a crowd is full: 64, 128, 256 and so on.
constexpr int FirstCapacity = 64;
// An agent this close to the end of its path has arrived.
constexpr float ArriveEpsilon = 0.05f;
// A new destination this close to the current one moves the end of the path instead of planning
// again, so an agent chasing a moving target keeps a full path.
constexpr float RetargetDistance = 3.0f;
// Size of the scratch corner buffers; a path with more corners is cut off here.
constexpr int MaxPathCorners = 128;
// Must be at least 1, since SpreadVisibilityShortcuts divides by it.
constexpr int VisibilityShortcutFrames = 4;
// Search boxes for putting points onto the mesh: the base box, then 4 and 16 times larger.
const Vec3 SearchExtents{2.0f, 4.0f, 2.0f};
constexpr float SearchGrowth[] = {1.0f, 4.0f, 16.0f};
const float Zero3[3] = {0.0f, 0.0f, 0.0f};

// True when the agent has a corridor it can follow now, even if a better one is being planned.
bool HasCorridorPath(const dtCrowdAgent& ag)
{
    switch (ag.targetState)
    {
    case DT_CROWDAGENT_TARGET_VALID:
        return true;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        return ag.targetReplan; // replanning keeps the old, still valid corridor
    // Includes agents steered by a velocity request, which is how stopped and arrived agents are
    // held.
    default:
        return false;
    }
}

// True for a first plan and for a replan alike; callers that care look at targetReplan as well.
bool IsPlanning(const dtCrowdAgent& ag)
{
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
} // namespace

// One crowd on one mesh, for one scene.
struct NavCrowdWorld
{
    // The query goes back to the mesh's pool here, while the Mesh member is still alive; members
    // are destroyed only after this body. Crowd may be null if making it failed, which dtFreeCrowd
    // accepts.
    ~NavCrowdWorld()
    {
        dtFreeCrowd(Crowd);
        if (Mesh)
        {
            Mesh->Internal().Release(Query);
        }
    }

    // Puts a point onto the mesh: ref and out receive the nearest polygon and the point on it. On
    // false, ref is 0 and out must not be used.
    bool Project(const Vec3& point, dtPolyRef& ref, float* out) const
    {
        // Small boxes come first, so the costly wide search runs only for points far from the
        // mesh. The extents are half sizes: the last box reaches 32 units sideways and 64 up and
        // down.
        for (float growth : SearchGrowth)
        {
            const Vec3 extents = SearchExtents * growth;
            ref = 0;
            // Detour reports success with ref 0 when the box holds no polygon, so both are tested.
            if (dtStatusSucceed(Query->findNearestPoly(Ptr(point), Ptr(extents), &Filter, &ref, out)) && ref)
            {
                return true;
            }
        }
        return false;
    }

    dtCrowd* MakeCrowd(int capacity) const
    {
        dtCrowd* crowd = dtAllocCrowd();
        // Largest agent radius the crowd is laid out for: a bake radius of 0.5 gives 1, and 0.8
        // gives 1.6.
        const float maxRadius = std::max(1.0f, Mesh->Settings().AgentRadius * 2.0f);
        if (!crowd || !crowd->init(capacity, maxRadius, Mesh->Internal().Mesh))
        {
            dtFreeCrowd(crowd);
            return nullptr;
        }
        // Sampling for NavAvoidance Low, Medium and High (slots 1..3).
        static constexpr unsigned char Quality[3][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 2}};
        // Slot 0 keeps Detour's defaults and serves as the template. MakeParams casts an agent's
        // avoidance value straight to a slot number, so the rows and the enum values must stay in
        // step.
        for (int i = 0; i < 3; ++i)
        {
            dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
            oa.adaptiveDivs = Quality[i][0];
            oa.adaptiveRings = Quality[i][1];
            oa.adaptiveDepth = Quality[i][2];
            crowd->setObstacleAvoidanceParams(i + 1, &oa);
        }
        return crowd;
    }

    // The raw pointer identifies the scene. Lookups that hand out a world or mesh also test
    // SceneRef and skip the world when it is empty.
    Scene* ScenePtr = nullptr;
    Ref<Scene> SceneRef;
    std::shared_ptr<NavMesh> Mesh;
    dtCrowd* Crowd = nullptr;
    // Slots has Capacity entries, and Count of them are not null.
    int Capacity = 0;
    int Count = 0;
    std::vector<NavMeshAgent*> Slots; // crowd index -> agent
    dtNavMeshQuery* Query = nullptr;
    dtQueryFilter Filter;
    // Scratch space for findCorners, shared by the whole world: each call overwrites the last
    // result, so use it before asking for another path.
    float Corners[MaxPathCorners * 3] = {};
    unsigned char CornerFlags[MaxPathCorners] = {};
    dtPolyRef CornerPolys[MaxPathCorners] = {};
};

namespace
{
// Translates an agent's settings into Detour's form. Radius and height are kept above 0, speed and
// acceleration at 0 or more. The ranges scale with the radius: 0.5 gives a neighbour range of 3
// and a path shortcut range of 15.
dtCrowdAgentParams MakeParams(const NavMeshAgent& agent)
{
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.Radius(), 0.01f);
    p.height = std::max(agent.Height(), 0.01f);
    p.maxSpeed = std::max(agent.Speed(), 0.0f);
    p.maxAcceleration = std::max(agent.Acceleration(), 0.0f);
    p.collisionQueryRange = p.radius * 6.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 1.5f;
    // The visibility bit is only a starting value; SpreadVisibilityShortcuts sets or clears it
    // before each crowd step.
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (agent.Avoidance() != NavAvoidance::None)
    {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    p.obstacleAvoidanceType = static_cast<unsigned char>(agent.Avoidance());
    // Selects the crowd's own first filter. Project and the corner searches use the world's Filter
    // instead; both are left at defaults, and a change to one needs the same change in the other.
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

float Distance2D(const float* a, const float* b)
{
    return std::sqrt(dtVdist2DSqr(a, b));
}
} // namespace

NavigationSystem::NavigationSystem(Application& app) : m_App(app)
{
    InstallNavAllocator();
}

NavigationSystem::~NavigationSystem()
{
    // Detach calls into the agent's crowd, so this must run before the worlds are cleared. Agents
    // that outlive the system are left with no system and index -1.
    for (NavMeshAgent* agent : m_Agents)
    {
        Detach(*agent);
        agent->m_System = nullptr;
        agent->m_SystemIndex = -1;
    }
    m_Agents.clear();
    m_Worlds.clear();
}

void NavigationSystem::SetNavMesh(Scene& scene, std::shared_ptr<NavMesh> mesh)
{
    // A scene has at most one world, so the old one goes first. Its agents stay registered and are
    // picked up again by the loop at the end. A null mesh just removes the world.
    for (std::size_t i = 0; i < m_Worlds.size(); ++i)
    {
        if (m_Worlds[i]->ScenePtr == &scene)
        {
            RemoveWorld(i);
            break;
        }
    }
    if (!mesh)
    {
        return;
    }
    auto world = std::make_unique<NavCrowdWorld>();
    world->ScenePtr = &scene;
    world->SceneRef = &scene;
    world->Mesh = std::move(mesh);
    world->Query = world->Mesh->Internal().Acquire();
    world->Crowd = world->Query ? world->MakeCrowd(FirstCapacity) : nullptr;
    // The old world is already gone by now, so on failure the scene has no mesh and its agents
    // wait. The half-made world cleans up after itself.
    if (!world->Crowd)
    {
        Log::Error("Navigation: no crowd could be made for scene '{0}'.", scene.Name());
        return;
    }
    world->Capacity = FirstCapacity;
    world->Slots.assign(FirstCapacity, nullptr);
    m_Worlds.push_back(std::move(world));
    // Runs over all waiting agents, not just this scene's, because agents of other scenes may fall
    // back to this world when its scene is active.
    for (NavMeshAgent* agent : m_Agents)
    {
        if (!agent->m_World)
        {
            TryAttach(*agent);
        }
    }
}

std::shared_ptr<NavMesh> NavigationSystem::GetNavMesh(const Scene& scene) const
{
    for (const auto& w : m_Worlds)
    {
        if (w->ScenePtr == &scene && w->SceneRef)
        {
            return w->Mesh;
        }
    }
    return nullptr;
}

// The agent's own scene wins wherever it stands in the list, so a match with the active scene is
// only remembered until the search ends. Null means neither has a world.
NavCrowdWorld* NavigationSystem::WorldFor(const NavMeshAgent& agent) const
{
    const Scene* own = &agent.GetGameObject().GetScene();
    const Scene* active = m_App.ActiveScene();
    NavCrowdWorld* fallback = nullptr;
    for (const auto& w : m_Worlds)
    {
        if (!w->SceneRef)
        {
            continue;
        }
        if (w->ScenePtr == own)
        {
            return w.get();
        }
        if (w->ScenePtr == active)
        {
            fallback = w.get();
        }
    }
    return fallback;
}

// Same preference as WorldFor: own scene first, then the active one.
NavMesh* NavigationSystem::NavMeshFor(const GameObject& object) const
{
    const Scene* own = &object.GetScene();
    NavMesh* fallback = nullptr;
    for (const auto& w : m_Worlds)
    {
        if (w->ScenePtr == own && w->SceneRef)
        {
            return w->Mesh.get();
        }
        if (w->ScenePtr == m_App.ActiveScene() && w->SceneRef)
        {
            fallback = w->Mesh.get();
        }
    }
    return fallback;
}

std::size_t NavigationSystem::CrowdAgentCount() const
{
    std::size_t n = 0;
    for (const auto& w : m_Worlds)
    {
        n += static_cast<std::size_t>(w->Count);
    }
    return n;
}

void NavigationSystem::RemoveWorld(std::size_t index)
{
    NavCrowdWorld& world = *m_Worlds[index];
    // Agents must leave before the world is erased, since Detach uses its crowd. Detach only sets
    // entries of Slots to null, so iterating over it meanwhile is fine.
    for (NavMeshAgent* agent : world.Slots)
    {
        if (agent)
        {
            Detach(*agent);
        }
    }
    m_Worlds.erase(m_Worlds.begin() + static_cast<std::ptrdiff_t>(index));
}

void NavigationSystem::OnSceneUnloading(Scene& scene)
{
    // Runs backwards because RemoveWorld erases from the list: entries below i keep their index.
    // Worlds whose scene reference has gone empty are swept out as well.
    for (std::size_t i = m_Worlds.size(); i-- > 0;)
    {
        if (m_Worlds[i]->ScenePtr == &scene || !m_Worlds[i]->SceneRef)
        {
            RemoveWorld(i);
        }
    }
}

// --- membership -------------------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent& agent)
{
    // The index doubles as the membership mark, so adding twice does nothing.
    if (agent.m_SystemIndex >= 0)
    {
        return;
    }
    agent.m_SystemIndex = static_cast<int>(m_Agents.size());
    m_Agents.push_back(&agent);
    TryAttach(agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent)
{
    if (agent.m_SystemIndex < 0)
    {
        return;
    }
    Detach(agent);
    const auto index = static_cast<std::size_t>(agent.m_SystemIndex);
    // The last agent fills the gap: removing index 1 of 5 moves agent 4 to index 1. When the agent
    // is itself the last, these lines assign it to itself, which is why -1 is written only
    // afterwards.
    m_Agents[index] = m_Agents.back();
    m_Agents[index]->m_SystemIndex = static_cast<int>(index);
    m_Agents.pop_back();
    agent.m_SystemIndex = -1;
}

// Moves a waiting agent into a crowd. It returns false without a log when no mesh is near, which
// is a normal state, and logs only when the crowd can not grow. The caller must pass an agent that
// is not attached.
bool NavigationSystem::TryAttach(NavMeshAgent& agent)
{
    Transform& transform = agent.GetTransform();
    const Vec3 objectPosition = transform.Position();
    // A waiting agent tries again when its object is moved.
    agent.m_WrittenPosition = objectPosition;
    agent.m_WrittenVersion = transform.ChangeVersion();
    NavCrowdWorld* world = WorldFor(agent);
    if (!world)
    {
        return false;
    }
    dtPolyRef ref = 0;
    float point[3];
    // The object floats m_BaseOffset above the mesh: at height 3 with offset 1 the search starts
    // at 2. WriteTransform adds the offset back.
    if (!world->Project(objectPosition - Vec3(0.0f, agent.m_BaseOffset, 0.0f), ref, point))
    {
        return false;
    }
    // A crowd has a fixed number of slots and addAgent fails when they are taken, so room is made
    // first.
    if (world->Count == world->Capacity && !Grow(*world))
    {
        Log::Error("Navigation: the crowd of scene '{0}' can not grow past {1} agents.",
                   world->ScenePtr->Name(), world->Capacity);
        return false;
    }
    const dtCrowdAgentParams params = MakeParams(agent);
    const int index = world->Crowd->addAgent(point, &params);
    if (index < 0)
    {
        return false;
    }
    // The crowd index is also the index into Slots. These fields and Count change together here
    // and in Detach; Grow renumbers them.
    world->Slots[static_cast<std::size_t>(index)] = &agent;
    ++world->Count;
    agent.m_World = world;
    agent.m_CrowdIndex = index;
    agent.m_Motion = NavMeshAgent::Motion::Idle;
    // No real frame has this number, so the next RemainingDistance computes afresh.
    agent.m_CachedFrame = ~0ull;
    // Snaps the object onto the mesh at once; without a velocity it does not turn.
    WriteTransform(agent, ToVec(point), 0.0f, nullptr);
    // A destination given while the agent was waiting has been kept and is planned now.
    if (agent.m_HasDestination)
    {
        RequestDestination(agent, true);
    }
    return true;
}

void NavigationSystem::Detach(NavMeshAgent& agent)
{
    NavCrowdWorld* world = agent.m_World;
    if (!world)
    {
        return;
    }
    // The crowd index is needed for the first two steps, so it is cleared after them. The
    // destination flag is left alone, which lets a later TryAttach resume the walk.
    world->Crowd->removeAgent(agent.m_CrowdIndex);
    world->Slots[static_cast<std::size_t>(agent.m_CrowdIndex)] = nullptr;
    --world->Count;
    agent.m_World = nullptr;
    agent.m_CrowdIndex = -1;
    agent.m_Motion = NavMeshAgent::Motion::Idle;
    agent.m_CachedFrame = ~0ull;
}

// Detour can not enlarge a crowd, so a second one of twice the size is filled from the first and
// takes its place. On failure the old crowd is untouched.
bool NavigationSystem::Grow(NavCrowdWorld& world)
{
    const int capacity = world.Capacity * 2;
    dtCrowd* crowd = world.MakeCrowd(capacity);
    if (!crowd)
    {
        return false;
    }
    std::vector<NavMeshAgent*> slots(static_cast<std::size_t>(capacity), nullptr);
    for (std::size_t i = 0; i < world.Slots.size(); ++i)
    {
        NavMeshAgent* agent = world.Slots[i];
        if (!agent)
        {
            continue;
        }
        const dtCrowdAgent* old = world.Crowd->getEditableAgent(static_cast<int>(i));
        const dtCrowdAgentParams params = MakeParams(*agent);
        // Position and velocity carry over, so agents do not stop dead. Targets do not, and are
        // requested again below.
        const int index = crowd->addAgent(old->npos, &params);
        dtVcopy(crowd->getEditableAgent(index)->vel, old->vel);
        slots[static_cast<std::size_t>(index)] = agent;
        agent->m_CrowdIndex = index;
    }
    // The new crowd must be in place before the loop below, because RequestDestination works on
    // world.Crowd.
    dtFreeCrowd(world.Crowd);
    world.Crowd = crowd;
    world.Capacity = capacity;
    world.Slots = std::move(slots);
    for (NavMeshAgent* agent : world.Slots)
    {
        if (!agent)
        {
            continue;
        }
        if (agent->m_Motion == NavMeshAgent::Motion::Moving && agent->m_HasDestination)
        {
            RequestDestination(*agent, true);
        }
        else if (agent->m_Motion == NavMeshAgent::Motion::Arrived)
        {
            crowd->requestMoveVelocity(agent->m_CrowdIndex, Zero3);
        }
    }
    return true;
}

// --- paths ------------------------------------------------------------------------------------

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, bool fresh)
{
    // Puts the requested destination onto the mesh, then takes the cheapest way to it: stay, shift
    // the end of the path, or plan anew. With fresh set it always plans, for callers whose crowd
    // state has been reset or no longer fits.
    agent.m_CachedFrame = ~0ull;
    NavCrowdWorld* world = agent.m_World;
    if (!world)
    {
        return false;
    }
    dtPolyRef ref = 0;
    float target[3];
    // A destination off the mesh returns false and leaves the present path and motion as they
    // were.
    if (!world->Project(agent.m_RequestedDestination, ref, target))
    {
        return false;
    }
    agent.m_ResolvedDestination = ToVec(target);
    agent.m_DestinationResolved = true;
    dtCrowdAgent* ag = world->Crowd->getEditableAgent(agent.m_CrowdIndex);
    if (!fresh && agent.m_Motion == NavMeshAgent::Motion::Arrived)
    {
        // Distance is measured on the ground plane, so height is checked separately: a target on
        // the floor above does not count as reached.
        const float stop = std::max(agent.m_StoppingDistance, ArriveEpsilon);
        if (Distance2D(ag->npos, target) <= stop && std::fabs(ag->npos[1] - target[1]) < agent.m_Height)
        {
            agent.m_ArrivalPoint = ToVec(target); // still standing at it
            return true;
        }
    }
    else if (!fresh && agent.m_Motion == NavMeshAgent::Motion::Moving)
    {
        const float moved = dtVdist(ag->targetPos, target);
        // Asking for the same place again costs nothing. If the earlier request failed, its state
        // is neither valid nor planning, so it falls through and is requested once more.
        if (moved <= 1e-4f && (ag->targetState == DT_CROWDAGENT_TARGET_VALID || IsPlanning(*ag)))
        {
            return true;
        }
        // A target that moved 2 units only shifts the end of the path; one that moved 5 is planned
        // anew.
        if (moved <= RetargetDistance)
        {
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
            {
                // The end slides along the mesh and can be stopped by a wall. If it ends more than
                // 0.01 units from the target on the ground plane, the full request below takes
                // over.
                ag->corridor.moveTargetPosition(target, world->Query, &world->Filter);
                const float* reached = ag->corridor.getTarget();
                if (dtVdist2DSqr(reached, target) < 1e-4f)
                {
                    ag->targetRef = ag->corridor.getLastPoly();
                    dtVcopy(ag->targetPos, reached);
                    return true;
                }
            }
            else if (IsPlanning(*ag))
            {
                // The plan under way picks the new end up.
                ag->targetRef = ref;
                dtVcopy(ag->targetPos, target);
                return true;
            }
        }
    }
    // This only files the request; the path is worked out during later crowd updates, and
    // PathPending is true until then.
    world->Crowd->requestMoveTarget(agent.m_CrowdIndex, ref, target);
    agent.m_Motion = NavMeshAgent::Motion::Moving;
    return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent)
{
    agent.m_CachedFrame = ~0ull;
    if (NavCrowdWorld* world = agent.m_World)
    {
        // A zero velocity request replaces any target, so the crowd brings the agent to a halt.
        world->Crowd->requestMoveVelocity(agent.m_CrowdIndex, Zero3);
    }
    agent.m_Motion = NavMeshAgent::Motion::Idle;
}

// Moves an attached agent without leaving the crowd, so its index and parameters stay. Everything
// the crowd remembers about the old place has to be reset here.
bool NavigationSystem::Teleport(NavMeshAgent& agent, const Vec3& groundPoint)
{
    NavCrowdWorld* world = agent.m_World;
    if (!world)
    {
        return false;
    }
    dtPolyRef ref = 0;
    float point[3];
    if (!world->Project(groundPoint, ref, point))
    {
        // Nowhere near a mesh: leave the crowd and wait for the object to come back.
        Detach(agent);
        Transform& transform = agent.GetTransform();
        // Recording the version stops OnNavigate from retrying until the object changes again.
        agent.m_WrittenPosition = transform.Position();
        agent.m_WrittenVersion = transform.ChangeVersion();
        return false;
    }
    dtCrowdAgent* ag = world->Crowd->getEditableAgent(agent.m_CrowdIndex);
    // The corridor must start at the polygon under the agent, so position and corridor are reset
    // to the same point. The boundary holds wall segments around the old place.
    ag->corridor.reset(ref, point);
    ag->boundary.reset();
    dtVcopy(ag->npos, point);
    // Left-over velocity would carry the agent away from the new point.
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    ag->desiredSpeed = 0.0f;
    // Also brings back an agent that the crowd had marked as off the mesh.
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // Neighbours and corners belong to the old place; the next update gathers new ones.
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    agent.m_CachedFrame = ~0ull;
    WriteTransform(agent, ToVec(point), 0.0f, nullptr);
    // Moving and arrived agents walk to their destination from the new place; an idle one stays
    // where it was put.
    if (agent.m_HasDestination && agent.m_Motion != NavMeshAgent::Motion::Idle)
    {
        RequestDestination(agent, true);
    }
    else
    {
        world->Crowd->requestMoveVelocity(agent.m_CrowdIndex, Zero3);
    }
    return true;
}

void NavigationSystem::PushParams(NavMeshAgent& agent)
{
    if (NavCrowdWorld* world = agent.m_World)
    {
        const dtCrowdAgentParams params = MakeParams(agent);
        world->Crowd->updateAgentParameters(agent.m_CrowdIndex, &params);
    }
}

// Length of the path still ahead, computed at most once per frame unless something resets the
// cache. Infinity stands for no crowd, no motion or no usable path yet.
float NavigationSystem::RemainingDistance(const NavMeshAgent& agent)
{
    NavCrowdWorld* world = agent.m_World;
    if (!world || agent.m_Motion == NavMeshAgent::Motion::Idle)
    {
        return NavMeshAgent::Infinity;
    }
    if (agent.m_CachedFrame == m_Frame)
    {
        return agent.m_CachedRemaining;
    }
    dtCrowdAgent* ag = world->Crowd->getEditableAgent(agent.m_CrowdIndex);
    float remaining = NavMeshAgent::Infinity;
    if (agent.m_Motion == NavMeshAgent::Motion::Arrived)
    {
        const float d = dtVdist(ag->npos, Ptr(agent.m_ArrivalPoint));
        // Within 0.05 counts as exactly 0, so a caller comparing with a stopping distance of 0
        // sees the arrival.
        remaining = d <= ArriveEpsilon ? 0.0f : d;
    }
    else if (ag->state == DT_CROWDAGENT_STATE_WALKING && HasCorridorPath(*ag))
    {
        const float* corners = ag->cornerVerts;
        const unsigned char* flags = ag->cornerFlags;
        int count = ag->ncorners;
        // The end flag on the last corner shows that the crowd's short list already reaches the
        // target.
        if (count > 0 && !(flags[count - 1] & DT_STRAIGHTPATH_END))
        {
            // The crowd keeps only the next few corners; ask for the whole path.
            count = ag->corridor.findCorners(world->Corners, world->CornerFlags, world->CornerPolys,
                                             MaxPathCorners, world->Query, &world->Filter);
            corners = world->Corners;
            flags = world->CornerFlags;
        }
        remaining = 0.0f;
        const float* previous = ag->npos;
        // Adds up the legs: corners 3 and then 4 units apart give 7.
        for (int i = 0; i < count; ++i)
        {
            remaining += dtVdist(previous, corners + i * 3);
            previous = corners + i * 3;
        }
        // The list stops short of the target, so the rest is taken as a straight line, which can
        // be less than the true way.
        if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END))
        {
            remaining += dtVdist(previous, ag->corridor.getTarget());
        }
    }
    agent.m_CachedRemaining = remaining;
    agent.m_CachedFrame = m_Frame;
    return remaining;
}

bool NavigationSystem::HasPath(const NavMeshAgent& agent) const
{
    const NavCrowdWorld* world = agent.m_World;
    if (!world)
    {
        return false;
    }
    // An arrived agent has given up its target in the crowd, so the corridor test alone would say
    // no.
    if (agent.m_Motion == NavMeshAgent::Motion::Arrived)
    {
        return true;
    }
    return agent.m_Motion == NavMeshAgent::Motion::Moving &&
           HasCorridorPath(*world->Crowd->getEditableAgent(agent.m_CrowdIndex));
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const
{
    const NavCrowdWorld* world = agent.m_World;
    if (!world || agent.m_Motion != NavMeshAgent::Motion::Moving)
    {
        return false;
    }
    const dtCrowdAgent& ag = *world->Crowd->getEditableAgent(agent.m_CrowdIndex);
    // During a replan the old corridor is still followed, so HasPath is true and this is false;
    // during a first plan it is the other way round.
    return IsPlanning(ag) && !ag.targetReplan;
}

bool NavigationSystem::IsOnNavMesh(const NavMeshAgent& agent) const
{
    const NavCrowdWorld* world = agent.m_World;
    // Being in a crowd is not enough: the crowd can hold an agent in a state other than walking.
    return world && world->Crowd->getEditableAgent(agent.m_CrowdIndex)->state == DT_CROWDAGENT_STATE_WALKING;
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& agent) const
{
    const NavCrowdWorld* world = agent.m_World;
    return world ? ToVec(world->Crowd->getEditableAgent(agent.m_CrowdIndex)->vel) : Vec3(0.0f);
}

// --- frame ------------------------------------------------------------------------------------

void NavigationSystem::WriteTransform(NavMeshAgent& agent, const Vec3& meshPosition, float dt,
                                      const float* velocity)
{
    Transform& transform = agent.GetTransform();
    const Vec3 position = meshPosition + Vec3(0.0f, agent.m_BaseOffset, 0.0f);
    const Vec3 delta = position - agent.m_WrittenPosition;
    // Moves below a millionth of a unit are not written, so a resting agent's transform stays
    // untouched. If someone else changed the transform, the position is written regardless.
    const bool move = glm::dot(delta, delta) > 1e-12f || transform.ChangeVersion() != agent.m_WrittenVersion;
    bool turn = false;
    Quat rotation;
    if (velocity && dt > 0.0f && agent.m_AngularSpeed > 0.0f)
    {
        // Facing follows horizontal velocity only: (0.3, 5, 0.4) has a flat speed of 0.5 and faces
        // (0.6, 0, 0.8). Below 0.1 units per second the direction is too unsteady to turn to.
        const Vec3 flat(velocity[0], 0.0f, velocity[2]);
        const float speed2 = glm::dot(flat, flat);
        if (speed2 > 0.01f)
        {
            const Quat current = transform.Rotation();
            const Quat facing = Math::LookRotation(flat / std::sqrt(speed2), Math::Up);
            if (Math::Angle(current, facing) > 0.01f)
            {
                rotation = Math::RotateTowards(current, facing, agent.m_AngularSpeed * dt);
                turn = true;
            }
        }
    }
    if (turn)
    {
        transform.SetPositionAndRotation(position, rotation);
    }
    else if (move)
    {
        transform.SetPosition(position);
    }
    agent.m_WrittenPosition = position;
    // Must be read after the write above, or the next OnNavigate would take this move for someone
    // else's.
    agent.m_WrittenVersion = transform.ChangeVersion();
}

// Detour looks for a straight shortcut past the next corner of every walking agent every frame, one
// nav-mesh ray each; a crowd does not need it that often. Each agent looks once every few frames, in
// turn, so the cost is spread evenly over the frames.
void NavigationSystem::SpreadVisibilityShortcuts(NavCrowdWorld& world, std::uint64_t frame)
{
    // With 4 frames, slot 6 has its turn when frame % 4 is 2. Going by slot needs no state per
    // agent.
    const int turn = static_cast<int>(frame % VisibilityShortcutFrames);
    for (int i = 0; i < world.Capacity; ++i)
    {
        dtCrowdAgent* ag = world.Crowd->getEditableAgent(i);
        if (!ag->active)
        {
            continue;
        }
        if (i % VisibilityShortcutFrames == turn)
        {
            ag->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        }
        else
        {
            ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
        }
    }
}

void NavigationSystem::OnNavigate(float dt)
{
    // Counts paused frames too, so cached distances are still renewed.
    ++m_Frame;
    // Written this way round so that NaN also returns.
    if (!(dt > 0.0f))
    {
        return; // paused: nothing moves
    }
    // Moves made by others since the last frame: warp there, or try again to get onto a mesh.
    for (std::size_t i = 0; i < m_Agents.size(); ++i)
    {
        NavMeshAgent& agent = *m_Agents[i];
        Transform& transform = agent.GetTransform();
        if (transform.ChangeVersion() == agent.m_WrittenVersion)
        {
            continue;
        }
        if (!agent.m_World)
        {
            // Records the version whether it succeeds or not, so a failed try is not repeated
            // every frame.
            TryAttach(agent);
            continue;
        }
        const Vec3 position = transform.Position();
        const Vec3 delta = position - agent.m_WrittenPosition;
        // A squared limit: shifts up to 0.0001 units count as a turn, which needs no reset of the
        // crowd agent.
        if (glm::dot(delta, delta) > 1e-8f)
        {
            Teleport(agent, position - Vec3(0.0f, agent.m_BaseOffset, 0.0f));
        }
        else
        {
            agent.m_WrittenVersion = transform.ChangeVersion(); // turned only
        }
    }

    for (const auto& world : m_Worlds)
    {
        if (world->Count > 0)
        {
            // Has to come before the update, which reads the flags.
            SpreadVisibilityShortcuts(*world, m_Frame);
            world->Crowd->update(dt, nullptr);
        }
    }

    for (NavMeshAgent* agent : m_Agents)
    {
        NavCrowdWorld* world = agent->m_World;
        if (!world)
        {
            continue;
        }
        dtCrowdAgent* ag = world->Crowd->getEditableAgent(agent->m_CrowdIndex);
        // The position of an agent that is not walking is not written to its transform.
        if (ag->state != DT_CROWDAGENT_STATE_WALKING)
        {
            continue;
        }
        // Arrival needs this distance, but walking back starts only beyond it plus the radius:
        // 0.05 and 0.55 for stopping distance 0 and radius 0.5. The gap keeps a jostled agent from
        // switching to and fro.
        const float stop = std::max(agent->m_StoppingDistance, ArriveEpsilon);
        if (agent->m_Motion == NavMeshAgent::Motion::Moving && ag->targetState == DT_CROWDAGENT_TARGET_VALID)
        {
            const int count = ag->ncorners;
            // Only when the crowd's few corners include the end can the agent be near it. With no
            // corners left, the distance to the corridor's target is used.
            if (count == 0 || (ag->cornerFlags[count - 1] & DT_STRAIGHTPATH_END))
            {
                float left = 0.0f;
                const float* previous = ag->npos;
                // Measured along the path, so a target just behind a wall does not count as
                // reached.
                for (int c = 0; c < count; ++c)
                {
                    left += dtVdist(previous, ag->cornerVerts + c * 3);
                    previous = ag->cornerVerts + c * 3;
                }
                if (count == 0)
                {
                    left = dtVdist(ag->npos, ag->corridor.getTarget());
                }
                if (left <= stop)
                {
                    agent->m_ArrivalPoint =
                        ToVec(count > 0 ? ag->cornerVerts + (count - 1) * 3 : ag->corridor.getTarget());
                    agent->m_Motion = NavMeshAgent::Motion::Arrived;
                    // Drops the target so that the agent stands still; from here on Motion alone
                    // records that it arrived.
                    world->Crowd->requestMoveVelocity(agent->m_CrowdIndex, Zero3);
                }
            }
        }
        else if (agent->m_Motion == NavMeshAgent::Motion::Arrived && agent->m_HasDestination &&
                 Distance2D(ag->npos, Ptr(agent->m_ArrivalPoint)) > stop + agent->m_Radius)
        {
            // Pushed away from where it stopped: walk back.
            RequestDestination(*agent, true);
        }
        // Standing agents are written too, because neighbours can push them.
        WriteTransform(*agent, ToVec(ag->npos), dt, ag->vel);
    }
}

void NavigationSystem::CollectAgentPathLines(std::vector<NavDebugLine>& out) const
{
    const Color colour(1.0f, 0.85f, 0.2f, 1.0f);
    // Lifts the lines off the ground so that the surface does not hide them.
    const Vec3 lift(0.0f, 0.1f, 0.0f);
    for (NavMeshAgent* agent : m_Agents)
    {
        NavCrowdWorld* world = agent->m_World;
        if (!world || agent->m_Motion != NavMeshAgent::Motion::Moving)
        {
            continue;
        }
        dtCrowdAgent* ag = world->Crowd->getEditableAgent(agent->m_CrowdIndex);
        // Agents still planning are drawn as well, with whatever corridor they hold.
        if (!HasCorridorPath(*ag) && !IsPlanning(*ag))
        {
            continue;
        }
        // Asks for up to MaxPathCorners corners, as the crowd's own list covers only the next few.
        const int count = ag->corridor.findCorners(world->Corners, world->CornerFlags, world->CornerPolys,
                                                   MaxPathCorners, world->Query, &world->Filter);
        Vec3 previous = ToVec(ag->npos);
        for (int i = 0; i < count; ++i)
        {
            const Vec3 corner = ToVec(world->Corners + i * 3);
            out.push_back({previous + lift, corner + lift, colour});
            previous = corner;
        }
    }
}
} // namespace Engine
