#pragma once

#include "engine/core/Math.h"
#include "engine/physics/INavAgentBodyDriver.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <limits>

namespace Engine
{
class NavigationSystem;
struct NavCrowdWorld;

// How hard an agent steers around the agents near it. Without it agents still keep apart (they
// separate and are pushed out of each other) but may brush past; with it they plan their velocity
// around their neighbours, and also keep about a radius away from the mesh edges, so they stop
// short of destinations right at a wall. Costlier the higher.
enum class NavAvoidance : std::uint8_t
{
    None,
    Low,
    Medium,
    High,
};

// Walks its object over the navigation mesh of its scene (the NavigationSystem's DetourCrowd).
// Owned by its object; registered by type name "NavMeshAgent" with template fields speed,
// angularSpeed (degrees per second), acceleration, stoppingDistance, radius, height, baseOffset,
// avoidance ("none", "low", "medium", "high") and enabled.
//
// While enabled on an active object the agent is in the crowd: each frame, at the navigation point
// of the frame (after Update, routines and animation, before LateUpdate), it moves along its path,
// writes its position (mesh point + baseOffset up) into the transform and turns the transform about
// y towards its velocity at AngularSpeed. Moving the transform yourself warps the agent to the
// nearest mesh point there. Disabling it (or deactivating or destroying the object) takes it out of
// the crowd and leaves the object where it stands; enabling puts it back on the mesh at the point
// nearest to the object and resumes the path to the remembered destination.
//
// A rigid body on the same object is told to be kinematic while the agent is enabled, through
// INavAgentBodyLink.
class NavMeshAgent final : public Behaviour, public INavAgentBodyDriver
{
  public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    bool DrivesBody() const override { return IsActiveAndEnabled(); }

    float Speed() const { return m_Speed; }
    void SetSpeed(float speed);
    float AngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration);
    // The agent stops this far from its destination (0: at it).
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    // Height of the object's origin above the mesh surface.
    float BaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float offset);
    NavAvoidance Avoidance() const { return m_Avoidance; }
    void SetAvoidance(NavAvoidance avoidance);

    // Sets the point to walk to. A point off the mesh is replaced by the nearest mesh point, and an
    // unreachable one by the reachable point nearest to it. True when the request was made; false
    // when the agent is not on a mesh (the destination is remembered and requested once it is) or
    // no mesh lies anywhere near the point (the previous path is kept).
    bool SetDestination(const Vec3& point);
    // The destination on the mesh (as given, until the agent has been on a mesh).
    Vec3 Destination() const;
    // Stops and forgets the destination.
    void ResetPath();
    // Distance along the path's corners from the agent to the end of its path: +infinity while no
    // path exists yet (none asked, still being planned, or the agent is off the mesh); 0 once
    // arrived.
    float RemainingDistance() const;
    bool HasPath() const;
    bool PathPending() const;
    bool IsOnNavMesh() const;
    Vec3 Velocity() const;
    // Moves the agent to the mesh point nearest to `point` at once, keeping its destination.
    // False when there is no mesh near the point (or the agent is not in a crowd).
    bool Warp(const Vec3& point);

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

    static constexpr float Infinity = std::numeric_limits<float>::infinity();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationSystem;
    enum class Motion : std::uint8_t
    {
        Idle,    // no move target in the crowd
        Moving,  // the crowd plans or follows a path
        Arrived, // stopped at the end of the path
    };
    void SetBodyControl(bool agentDrives);
    void ParamsChanged();

    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    NavAvoidance m_Avoidance = NavAvoidance::None;

    // Runtime state, kept by the NavigationSystem.
    NavigationSystem* m_System = nullptr;
    int m_SystemIndex = -1;
    NavCrowdWorld* m_World = nullptr;
    int m_CrowdIndex = -1;
    Motion m_Motion = Motion::Idle;
    bool m_HasDestination = false;
    bool m_DestinationResolved = false;
    Vec3 m_RequestedDestination{0.0f};
    Vec3 m_ResolvedDestination{0.0f};
    Vec3 m_ArrivalPoint{0.0f};
    Vec3 m_WrittenPosition{0.0f};
    std::uint64_t m_WrittenVersion = 0;
    mutable float m_CachedRemaining = 0.0f;
    mutable std::uint64_t m_CachedFrame = ~0ull;
};
} // namespace Engine
