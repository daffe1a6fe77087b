/*
 * Keeps a body's settings in the component and passes changes on to the physics world while the
 * body is registered there. m_Proxy is the switch: when it is set, velocity, force and sleep calls
 * go to the world; when it is null, velocities are kept in the component and forces are dropped.
 * RefreshRegistration joins or leaves the world as the object's state changes, and it needs the
 * m_System pointer that OnAddedToObject fetches. Setters store the value first and then call
 * SettingsChanged, so the world is told after the field holds the new value.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/app/Application.h"
#include "engine/physics/INavAgentBodyDriver.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <cassert>

namespace Engine
{
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnAddedToObject()
{
    m_System = GetApplication().GetSubsystem<PhysicsSystem>();
    // The agent may already be on the object and driving when the body is added, so the body asks
    // for its state here instead of waiting for a later SetNavAgentControl call.
    if (auto* agent = GetComponent<INavAgentBodyDriver>(); agent && agent->DrivesBody())
    {
        SetNavAgentControl(true);
    }
}

void Rigidbody::SetNavAgentControl(bool agentDrives)
{
    // A repeated call must stop here. A second true would otherwise save the forced kinematic
    // state as the body's own setting, and releasing the agent would leave the body kinematic.
    if (agentDrives == m_AgentDrives)
    {
        return;
    }
    m_AgentDrives = agentDrives;
    if (agentDrives)
    {
        m_KinematicBeforeAgent = m_IsKinematic;
        SetIsKinematic(true);
    }
    else
    {
        SetIsKinematic(m_KinematicBeforeAgent);
    }
}

void Rigidbody::OnActiveInHierarchyChanged(bool /*active*/)
{
    RefreshRegistration(false);
}

void Rigidbody::OnRemovedFromObject()
{
    RefreshRegistration(true);
}

// Compares where the body should be with where it is and acts on a difference, so repeated calls
// neither register nor unregister twice. Removal passes destroying as true, which forces the body
// out even if the object is still active.
void Rigidbody::RefreshRegistration(bool destroying)
{
    if (!m_System)
    {
        return;
    }
    const GameObject& go = GetGameObject();
    bool wanted = !destroying && go.ActiveInHierarchy() && !go.IsDestroying();
    if (wanted && !m_Proxy)
    {
        m_System->Register(*this);
    }
    else if (!wanted && m_Proxy)
    {
        m_System->Unregister(*this);
    }
}

// Does nothing outside a world, as the fields already hold the new values.
void Rigidbody::SettingsChanged()
{
    if (m_Proxy)
    {
        PhysicsWorld::BodySettingsChanged(*m_Proxy);
    }
}

void Rigidbody::SetMass(float mass)
{
    assert(mass > 0.0f && "a rigid body needs a positive mass");
    // In builds without asserts, a zero or negative mass becomes 0.0001. The clamp comes before
    // the comparison, so setting 0 twice notifies the world once at most.
    mass = std::max(mass, 1e-4f);
    if (mass == m_Mass)
    {
        return;
    }
    m_Mass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag)
{
    // Negative drag becomes 0. Unlike mass or gravity, a new drag value is stored without a
    // SettingsChanged call.
    m_Drag = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = std::max(drag, 0.0f);
}

void Rigidbody::SetUseGravity(bool use)
{
    if (use == m_UseGravity)
    {
        return;
    }
    m_UseGravity = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    if (kinematic == m_IsKinematic)
    {
        return;
    }
    m_IsKinematic = kinematic;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    if (constraints == m_Constraints)
    {
        return;
    }
    m_Constraints = constraints;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    // Keeps the position flags and replaces all rotation flags. With FreezePositionY and
    // FreezeRotationX set, passing false leaves FreezePositionY alone, so single-axis rotation
    // locks are cleared too.
    RigidbodyConstraints position = m_Constraints & RigidbodyConstraints::FreezePosition;
    SetConstraints(freeze ? position | RigidbodyConstraints::FreezeRotation : position);
}

Vec3 Rigidbody::Velocity() const
{
    return m_Proxy ? PhysicsWorld::BodyVelocity(*m_Proxy) : m_Velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity)
{
    if (m_Proxy)
    {
        PhysicsWorld::SetBodyVelocity(*m_Proxy, velocity);
        return;
    }
    m_Velocity = velocity;
    // Marks the value as set on purpose, which tells it apart from a velocity left over in
    // m_Velocity. A zero set here counts as well.
    m_VelocitySetWhileAway = true;
}

Vec3 Rigidbody::AngularVelocity() const
{
    return (m_Proxy ? PhysicsWorld::BodyAngularVelocity(*m_Proxy) : m_AngularVelocity) * Math::Rad2Deg;
}

void Rigidbody::SetAngularVelocity(const Vec3& degreesPerSecond)
{
    // Callers use degrees while the world and m_AngularVelocity use radians, so the conversion
    // happens once, before the two paths split. 180 degrees per second is passed on as about 3.14.
    Vec3 radians = degreesPerSecond * Math::Deg2Rad;
    if (m_Proxy)
    {
        PhysicsWorld::SetBodyAngularVelocity(*m_Proxy, radians);
        return;
    }
    m_AngularVelocity = radians;
    m_AngularVelocitySetWhileAway = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode)
{
    if (m_Proxy)
    {
        PhysicsWorld::AddBodyForce(*m_Proxy, force, mode);
    }
}

void Rigidbody::AddExplosionForce(float strength, const Vec3& centre, float radius, ForceMode mode)
{
    if (!m_Proxy)
    {
        return;
    }
    Vec3 away = WorldCenterOfMass() - centre;
    float distance = glm::length(away);
    float falloff = 1.0f;
    if (radius > 0.0f)
    {
        // Leaving here also keeps falloff from going negative, which would pull the body inwards.
        // With strength 10, radius 4 and distance 1, falloff is 0.75 and the push is 7.5.
        if (distance >= radius)
        {
            return;
        }
        falloff = 1.0f - distance / radius;
    }
    // The threshold prevents a division by a zero or tiny distance, for which the direction would
    // be undefined.
    Vec3 direction = distance > 1e-6f ? away / distance : Math::Up;
    AddForce(direction * (strength * falloff), mode);
}

bool Rigidbody::IsSleeping() const
{
    return m_Proxy && PhysicsWorld::BodySleeping(*m_Proxy);
}

void Rigidbody::WakeUp()
{
    if (m_Proxy)
    {
        PhysicsWorld::WakeBody(*m_Proxy);
    }
}

Vec3 Rigidbody::WorldCenterOfMass() const
{
    return m_Proxy ? PhysicsWorld::BodyCenterOfMass(*m_Proxy) : GetTransform().Position();
}

// Writes the fields directly and not through the setters, so a registered body gets one
// SettingsChanged at the end instead of one for each field.
void Rigidbody::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    float value = 0.0f;
    if (Json::Read(fields, "mass", value, context))
    {
        // A bad mass is reported and the earlier value stays, whereas a negative drag is quietly
        // raised to 0.
        if (value <= 0.0f)
            context.Error("Rigidbody mass must be positive");
        else
            m_Mass = value;
    }
    if (Json::Read(fields, "drag", value, context))
    {
        m_Drag = std::max(value, 0.0f);
    }
    if (Json::Read(fields, "angularDrag", value, context))
    {
        m_AngularDrag = std::max(value, 0.0f);
    }
    Json::Read(fields, "useGravity", m_UseGravity, context);
    Json::Read(fields, "isKinematic", m_IsKinematic, context);
    bool flag = false;
    // Freeze fields can only add flags. A false value clears nothing, so "freezeRotation" true
    // with "freezeRotationX" false still freezes X.
    if (Json::Read(fields, "freezeRotation", flag, context) && flag)
    {
        m_Constraints = m_Constraints | RigidbodyConstraints::FreezeRotation;
    }
    struct Axis
    {
        const char* Key;
        RigidbodyConstraints Flag;
    };
    static constexpr Axis kAxes[] = {
        {"freezePositionX", RigidbodyConstraints::FreezePositionX},
        {"freezePositionY", RigidbodyConstraints::FreezePositionY},
        {"freezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"freezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"freezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"freezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    };
    for (const Axis& axis : kAxes)
    {
        if (Json::Read(fields, axis.Key, flag, context) && flag)
        {
            m_Constraints = m_Constraints | axis.Flag;
        }
    }
    SettingsChanged();
}
} // namespace Engine
