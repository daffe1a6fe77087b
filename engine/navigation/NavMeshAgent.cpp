/*
 * Forwards what a component asks for to the NavigationSystem and keeps the settings and the wanted
 * destination in its own fields. Enabling finds the system and registers the agent; disabling
 * takes it out again but keeps the pointer. In between, setters store a value and, where the crowd
 * uses it, push it on, while path queries are answered by the system. Before the first enable
 * there is no system, so setters just store and queries give fixed fallbacks.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/app/Application.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/INavAgentBodyLink.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace Engine
{
NavMeshAgent::~NavMeshAgent()
{
    // Only reached while registered when the application goes down without destroying the object.
    if (m_System && m_SystemIndex >= 0)
    {
        m_System->RemoveAgent(*this);
    }
}

void NavMeshAgent::OnEnable()
{
    if (!m_System)
    {
        m_System = GetApplication().GetSubsystem<NavigationSystem>();
    }
    SetBodyControl(true);
    if (m_System)
    {
        m_System->AddAgent(*this);
    }
}

void NavMeshAgent::OnDisable()
{
    if (m_System)
    {
        m_System->RemoveAgent(*this);
    }
    // An object that lives on gets its body back; one being destroyed is left alone.
    if (!GetGameObject().IsDestroying())
    {
        SetBodyControl(false);
    }
}

void NavMeshAgent::SetBodyControl(bool agentDrives)
{
    if (auto* link = GetGameObject().GetComponent<INavAgentBodyLink>())
    {
        link->SetNavAgentControl(agentDrives);
    }
}

// Called by setters after the field is written, because the system is handed the whole agent and
// reads the new value from it. Without a system the value just stays in the field.
void NavMeshAgent::ParamsChanged()
{
    if (m_System)
    {
        m_System->PushParams(*this);
    }
}

void NavMeshAgent::SetSpeed(float speed)
{
    m_Speed = std::max(speed, 0.0f);
    ParamsChanged();
}

// Not pushed, as are stopping distance and base offset: they are not sent as crowd parameters.
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond)
{
    m_AngularSpeed = std::max(degreesPerSecond, 0.0f);
}

void NavMeshAgent::SetAcceleration(float acceleration)
{
    m_Acceleration = std::max(acceleration, 0.0f);
    ParamsChanged();
}

void NavMeshAgent::SetStoppingDistance(float distance)
{
    m_StoppingDistance = std::max(distance, 0.0f);
}

void NavMeshAgent::SetRadius(float radius)
{
    // Radius and height have a small positive floor rather than zero: 0 or -1 becomes 0.01.
    m_Radius = std::max(radius, 0.01f);
    ParamsChanged();
}

void NavMeshAgent::SetHeight(float height)
{
    m_Height = std::max(height, 0.01f);
    ParamsChanged();
}

void NavMeshAgent::SetBaseOffset(float offset)
{
    m_BaseOffset = offset;
}

void NavMeshAgent::SetAvoidance(NavAvoidance avoidance)
{
    m_Avoidance = avoidance;
    ParamsChanged();
}

bool NavMeshAgent::SetDestination(const Vec3& point)
{
    // The wish is recorded before the system is asked, so it survives a false return. Clearing the
    // resolved flag makes Destination() give the raw point until a mesh point is found.
    m_RequestedDestination = point;
    m_HasDestination = true;
    m_DestinationResolved = false;
    return m_System && m_System->RequestDestination(*this, false);
}

Vec3 NavMeshAgent::Destination() const
{
    return m_DestinationResolved ? m_ResolvedDestination : m_RequestedDestination;
}

void NavMeshAgent::ResetPath()
{
    // Just the flags are cleared, so Destination() afterwards still returns the last requested
    // point.
    m_HasDestination = false;
    m_DestinationResolved = false;
    if (m_System)
    {
        m_System->ResetPath(*this);
    }
}

float NavMeshAgent::RemainingDistance() const
{
    // Infinity keeps a test such as "remaining < 0.5" from reading as arrival when there is no
    // system.
    return m_System ? m_System->RemainingDistance(*this) : Infinity;
}

bool NavMeshAgent::HasPath() const
{
    return m_System && m_System->HasPath(*this);
}

bool NavMeshAgent::PathPending() const
{
    return m_System && m_System->PathPending(*this);
}

bool NavMeshAgent::IsOnNavMesh() const
{
    return m_System && m_System->IsOnNavMesh(*this);
}

Vec3 NavMeshAgent::Velocity() const
{
    return m_System ? m_System->Velocity(*this) : Vec3(0.0f);
}

bool NavMeshAgent::Warp(const Vec3& point)
{
    // m_System stays set after a disable, so the index is what tells whether the agent is
    // registered.
    if (!m_System || m_SystemIndex < 0)
    {
        return false;
    }
    if (m_World)
    {
        return m_System->Teleport(*this, point);
    }
    // Registered but in no crowd: the object is moved first, then attached from there. With a base
    // offset of 1, a point at y = 2 puts the origin at y = 3. Nothing here moves it back if
    // attaching fails.
    GetTransform().SetPosition(point + Vec3(0.0f, m_BaseOffset, 0.0f));
    return m_System->TryAttach(*this);
}

// Values go through the setters, so their limits hold for templates too: a radius of 0 is stored
// as 0.01. A field that is not read keeps its present value.
void NavMeshAgent::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    float value = 0.0f;
    if (Json::Read(fields, "speed", value, context))
    {
        SetSpeed(value);
    }
    if (Json::Read(fields, "angularSpeed", value, context))
    {
        SetAngularSpeed(value);
    }
    if (Json::Read(fields, "acceleration", value, context))
    {
        SetAcceleration(value);
    }
    if (Json::Read(fields, "stoppingDistance", value, context))
    {
        SetStoppingDistance(value);
    }
    if (Json::Read(fields, "radius", value, context))
    {
        SetRadius(value);
    }
    if (Json::Read(fields, "height", value, context))
    {
        SetHeight(value);
    }
    if (Json::Read(fields, "baseOffset", value, context))
    {
        SetBaseOffset(value);
    }
    std::string avoidance;
    if (Json::Read(fields, "avoidance", avoidance, context))
    {
        static constexpr std::pair<std::string_view, NavAvoidance> Names[] = {
            {"none", NavAvoidance::None},
            {"low", NavAvoidance::Low},
            {"medium", NavAvoidance::Medium},
            {"high", NavAvoidance::High}};
        // The match is exact and case-sensitive; "High" is reported as an error and the current
        // avoidance stays.
        const auto* found = std::find_if(std::begin(Names), std::end(Names),
                                         [&](const auto& n) { return n.first == avoidance; });
        if (found != std::end(Names))
        {
            SetAvoidance(found->second);
        }
        else
        {
            context.Error(
                fmt::format("NavMeshAgent avoidance '{0}' is not none, low, medium or high", avoidance));
        }
    }
    // Read last, so that the other fields are already set if SetEnabled starts the agent.
    bool enabled = Enabled();
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
}
} // namespace Engine
