/*
 * Ties a reusable entity instance to the data of its current show. OnInit caches the animator
 * once; each OnShow then replaces the held data and, when it is valid, writes the name and
 * transform from it. The hide, attach, detach and update callbacks only forward to the framework
 * base, which gives subclasses one level to chain to.
 */
#include "game/entities/Entity.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

namespace Quorvane
{
void Entity::OnInit(const Engine::UserData& userData)
{
    Framework::EntityLogic::OnInit(userData);
    m_CachedAnimation = GetGameObject().GetComponent<Engine::Animator>();
}

void Entity::OnShow(const Engine::UserData& userData)
{
    Framework::EntityLogic::OnShow(userData);
    EntityData* data = userData.As<EntityData>();
    if (data == nullptr)
    {
        // Instances are reused, so the previous show's data is dropped here; otherwise
        // GetEntityData would go on returning it.
        m_EntityDataHolder = Engine::UserData();
        m_EntityData.Reset();
        Engine::Log::Error("Entity data is invalid.");
        return;
    }
    // The holder keeps owned data alive while m_EntityData is the typed reference to the same
    // object, so the two must change together.
    m_EntityDataHolder = userData;
    m_EntityData = data;

    SetName(fmt::format("[Entity {0}]", Id()));
    Engine::Transform& transform = CachedTransform();
    // These are local values, relative to whatever parent the root has. Scale is not part of the
    // data and is reset so that a reused instance does not keep the scale of an earlier show.
    transform.SetLocalPosition(data->Position());
    transform.SetLocalRotation(data->Rotation());
    transform.SetLocalScale(Engine::Vec3(1.0f, 1.0f, 1.0f));
}

void Entity::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    Framework::EntityLogic::OnHide(isShutdown, userData);
}

void Entity::OnAttached(Framework::EntityLogic& childEntity, Engine::Transform& parentTransform,
                        const Engine::UserData& userData)
{
    Framework::EntityLogic::OnAttached(childEntity, parentTransform, userData);
}

void Entity::OnDetached(Framework::EntityLogic& childEntity, const Engine::UserData& userData)
{
    Framework::EntityLogic::OnDetached(childEntity, userData);
}

void Entity::OnAttachTo(Framework::EntityLogic& parentEntity, Engine::Transform& parentTransform,
                        const Engine::UserData& userData)
{
    Framework::EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
}

void Entity::OnDetachFrom(Framework::EntityLogic& parentEntity, const Engine::UserData& userData)
{
    Framework::EntityLogic::OnDetachFrom(parentEntity, userData);
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}
} // namespace Quorvane
