#pragma once

#include "engine/core/Object.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityLogic.h"
#include "game/entities/EntityData.h"

namespace Engine
{
class Animator;
}

namespace Quorvane
{
// Base of every entity logic of the game (the fighter, monsters, effects, the minimap camera...).
// A behaviour on the root object of an entity instance, owned with the instance by the entity
// manager and reused from its group's pool, so everything a subclass keeps per show is reset in its
// OnShow. Callbacks come from the entity manager in this order: OnInit (once per instance), then per
// show OnShow, OnUpdate every frame, the attach/detach pairs, OnHide.
//
// The data of the current show (the EntityData of the show request) is held from OnShow until the
// next show; it reads as null when the request carried none.
class Entity : public Framework::EntityLogic
{
  public:
    // The framework entity's id.
    int Id() const { return GetEntity().Id(); }
    // The data of the current show, or null.
    EntityData* GetEntityData() const { return m_EntityData.Get(); }
    // The root object's animator, fetched once per instance in OnInit; null when it has none.
    Engine::Animator* CachedAnimation() const { return m_CachedAnimation.Get(); }

  protected:
    void OnInit(const Engine::UserData& userData) override;
    // Keeps the data, names the root "[Entity <id>]" and puts it at the data's position and rotation
    // with scale 1. Data that is not an EntityData is logged as an error ("Entity data is invalid.")
    // and leaves name and transform alone.
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnAttached(Framework::EntityLogic& childEntity, Engine::Transform& parentTransform,
                    const Engine::UserData& userData) override;
    void OnDetached(Framework::EntityLogic& childEntity, const Engine::UserData& userData) override;
    void OnAttachTo(Framework::EntityLogic& parentEntity, Engine::Transform& parentTransform,
                    const Engine::UserData& userData) override;
    void OnDetachFrom(Framework::EntityLogic& parentEntity, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    Engine::UserData m_EntityDataHolder; // keeps owned data alive for the show
    Engine::Ref<EntityData> m_EntityData;
    Engine::Ref<Engine::Animator> m_CachedAnimation;
};
} // namespace Quorvane
