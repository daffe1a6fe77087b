#pragma once

#include "engine/app/Subsystem.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavDebugLine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
class Application;
class GameObject;
class NavMesh;
class NavMeshAgent;
class Scene;
struct NavCrowdWorld;

// Runs the NavMeshAgents. Holds the navigation mesh of each scene (set by whoever loads the scene)
// and one DetourCrowd per mesh. Owned by the Application (registered by the engine setup); it
// outlives every scene, so agents may keep a pointer to it.
//
// An agent uses the mesh of its own scene, or, when that scene has none (the don't-destroy scene),
// the mesh of the active scene at the moment it gets onto a mesh. Agents enter their crowd when
// enabled on an active object and leave it when disabled, deactivated or destroyed, so the crowd
// never holds an entry for an object that is gone. A crowd starts with room for 64 agents and
// doubles when full (the agents in it keep their places and destinations).
//
// Each frame, at OnNavigate: agents whose transform was moved by someone else are warped there,
// every crowd advances by the frame's scaled time, then every agent writes its position and
// rotation into its transform. Nothing is allocated per frame once the crowds have their size.
class NavigationSystem final : public Subsystem
{
  public:
    explicit NavigationSystem(Application& app);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Shows a mesh for a scene (null removes it). Agents on the scene's old mesh leave it first;
    // waiting agents that can use the new one get onto it at once.
    void SetNavMesh(Scene& scene, std::shared_ptr<NavMesh> mesh);
    std::shared_ptr<NavMesh> GetNavMesh(const Scene& scene) const;
    // The mesh an agent on this object would use now; null when none.
    NavMesh* NavMeshFor(const GameObject& object) const;

    // Enabled agents on active objects.
    std::size_t AgentCount() const { return m_Agents.size(); }
    // Of those, the ones on a mesh.
    std::size_t CrowdAgentCount() const;

    // Debug drawing: each moving agent's path from its position to the end.
    void CollectAgentPathLines(std::vector<NavDebugLine>& out) const;

    void OnNavigate(float dt) override;
    void OnSceneUnloading(Scene& scene) override;

  private:
    friend class NavMeshAgent;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool TryAttach(NavMeshAgent& agent);
    void Detach(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, bool fresh);
    void ResetPath(NavMeshAgent& agent);
    bool Teleport(NavMeshAgent& agent, const Vec3& objectPosition);
    void PushParams(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent);
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    bool IsOnNavMesh(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;

    NavCrowdWorld* WorldFor(const NavMeshAgent& agent) const;
    void RemoveWorld(std::size_t index);
    bool Grow(NavCrowdWorld& world);
    static void SpreadVisibilityShortcuts(NavCrowdWorld& world, std::uint64_t frame);
    void WriteTransform(NavMeshAgent& agent, const Vec3& meshPosition, float dt, const float* velocity);

    Application& m_App;
    std::vector<std::unique_ptr<NavCrowdWorld>> m_Worlds;
    std::vector<NavMeshAgent*> m_Agents;
    std::uint64_t m_Frame = 0;
};
} // namespace Engine
