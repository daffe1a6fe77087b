/*
 * Supplies the default behaviour of entity logics: showing and hiding switch the root object on
 * and off, and the other callbacks do nothing.
 */
#include "framework/entity/EntityLogic.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/Entity.h"

#include <cassert>

namespace Framework
{
Framework::Entity& EntityLogic::GetEntity() const
{
    assert(m_Entity && "This logic is not part of a shown entity. Was it made by the entity manager?");
    return *m_Entity;
}

const std::string& EntityLogic::Name() const
{
    return GetGameObject().Name();
}

void EntityLogic::SetName(std::string name)
{
    GetGameObject().SetName(std::move(name));
}

bool EntityLogic::Visible() const
{
    return m_Available && GetGameObject().ActiveSelf();
}

void EntityLogic::SetVisible(bool visible)
{
    // A pooled root must stay inactive, so a late SetVisible(true) on a hidden entity is refused
    // instead of waking it.
    if (!m_Available)
    {
        Engine::Log::Warning("Entity '{0}' is not available.", Name());
        return;
    }
    GetGameObject().SetActive(visible);
}

void EntityLogic::OnInit(const Engine::UserData& /*userData*/) {}

// The entity manager does not activate the root itself, so an override that skips this base call
// leaves the entity shown but inactive.
void EntityLogic::OnShow(const Engine::UserData& /*userData*/)
{
    GetGameObject().SetActive(true);
}

// The entity manager deactivates the root once more after this call, so an override may skip the
// base without leaving a pooled instance awake.
void EntityLogic::OnHide(bool /*isShutdown*/, const Engine::UserData& /*userData*/)
{
    GetGameObject().SetActive(false);
}

void EntityLogic::OnAttached(EntityLogic& /*childEntity*/, Engine::Transform& /*parentTransform*/,
                             const Engine::UserData& /*userData*/)
{
}

void EntityLogic::OnDetached(EntityLogic& /*childEntity*/, const Engine::UserData& /*userData*/) {}

void EntityLogic::OnAttachTo(EntityLogic& /*parentEntity*/, Engine::Transform& /*parentTransform*/,
                             const Engine::UserData& /*userData*/)
{
}

void EntityLogic::OnDetachFrom(EntityLogic& /*parentEntity*/, const Engine::UserData& /*userData*/) {}

void EntityLogic::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
} // namespace Framework
