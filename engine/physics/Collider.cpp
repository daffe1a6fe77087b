/*
 * Keeps a collider's membership of a physics world in step with its state. Enabling, activation
 * and removal all end in RefreshRegistration, which compares what is wanted with m_Proxy, the sign
 * of being in a world, and joins or leaves through the PhysicsSystem. Without that subsystem the
 * collider still holds its settings but joins nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/app/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
Collider::~Collider() = default;

void Collider::OnAddedToObject()
{
    m_System = GetApplication().GetSubsystem<PhysicsSystem>();
    if (m_System)
    {
        // Taken when the component is added, so leaving a world and joining again keeps its place
        // in the creation order.
        m_CreationIndex = m_System->NextCreationIndex();
    }
}

void Collider::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
    {
        return;
    }
    m_Enabled = enabled;
    RefreshRegistration(false);
}

void Collider::SetIsTrigger(bool trigger)
{
    if (IsCharacter() || m_IsTrigger == trigger)
    {
        return;
    }
    m_IsTrigger = trigger;
    if (m_Proxy && m_System)
    {
        // A different kind of member of the world: leave and join again.
        m_System->Unregister(*this, false);
        RefreshRegistration(false);
    }
}

Rigidbody* Collider::AttachedRigidbody() const
{
    if (m_Proxy)
    {
        return PhysicsWorld::AttachedBody(*m_Proxy);
    }
    // Outside a world there is no record to ask, so the answer comes from the hierarchy, with
    // triggers and characters ruled out first because they move with no body.
    if (m_IsTrigger || IsCharacter())
    {
        return nullptr;
    }
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged()
{
    if (m_Proxy)
    {
        PhysicsWorld::ColliderShapeChanged(*m_Proxy);
    }
}

PhysicsWorld* Collider::CurrentWorld() const
{
    return m_Proxy ? &PhysicsWorld::Of(*m_Proxy) : nullptr;
}

void Collider::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool trigger = m_IsTrigger;
    if (Json::Read(fields, "isTrigger", trigger, context))
    {
        SetIsTrigger(trigger);
    }
    bool enabled = m_Enabled;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
}

void Collider::OnActiveInHierarchyChanged(bool /*active*/)
{
    RefreshRegistration(false);
}

void Collider::OnRemovedFromObject()
{
    RefreshRegistration(true);
}

void Collider::RefreshRegistration(bool destroying)
{
    if (!m_System)
    {
        return;
    }
    const GameObject& go = GetGameObject();
    bool wanted = !destroying && m_Enabled && go.ActiveInHierarchy() && !go.IsDestroying();
    if (wanted && !m_Proxy)
    {
        m_System->Register(*this);
    }
    else if (!wanted && m_Proxy)
    {
        // Silent when the collider or its object is being destroyed; a mere disable or
        // deactivation passes false, so its contacts can still end with an exit.
        m_System->Unregister(*this, destroying || go.IsDestroying());
    }
}
} // namespace Engine
