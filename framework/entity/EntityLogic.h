#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/event/EventSubscriptions.h"

#include <string>

namespace Engine
{
class Transform;
}

namespace Framework
{
class Entity;
class EntityManager;

// Base of the game's entity logics: a behaviour on the root object of an entity instance, made by
// the entity manager (or by the entity template) and reused with the instance from the group's pool.
//
// Callbacks from the entity manager, per instance:
//   OnInit(userData)        once, before the first show; the root object is still inactive;
//   OnShow(userData)        at every show; the base activates the root object (Awake/OnEnable of
//                           its behaviours run inside it);
//   OnUpdate(elapse, real)  every frame while shown, scaled and unscaled seconds;
//   OnAttachTo / OnAttached when this entity is attached below another (child first, then parent);
//   OnDetachFrom / OnDetached when it is detached again (child first, then parent);
//   OnHide(isShutdown, userData) at every hide; the base deactivates the root object, which stops
//                           its routines. isShutdown is true when the framework or the entity's scene
//                           goes down.
// A logic keeps nothing from one show to the next. What it subscribes through Subscriptions() lasts
// until the show ends: the entity manager releases the set right after OnHide, so a pooled instance
// hears nothing.
class EntityLogic : public Engine::Behaviour
{
  public:
    ~EntityLogic() override = default;

    // The framework entity this logic belongs to (id, asset, group); set before OnInit.
    Framework::Entity& GetEntity() const;
    // The root object's name.
    const std::string& Name() const;
    void SetName(std::string name);
    Engine::Transform& CachedTransform() const { return GetTransform(); }
    // Shown: from just before OnShow until just after OnHide.
    bool Available() const { return m_Available; }
    // Shown and with its root object active.
    bool Visible() const;
    // Turns the root object on or off while shown; ignored (with a warning) otherwise.
    void SetVisible(bool visible);

  protected:
    friend class EntityManager;

    virtual void OnInit(const Engine::UserData& userData);
    virtual void OnShow(const Engine::UserData& userData);
    virtual void OnHide(bool isShutdown, const Engine::UserData& userData);
    virtual void OnAttached(EntityLogic& childEntity, Engine::Transform& parentTransform,
                            const Engine::UserData& userData);
    virtual void OnDetached(EntityLogic& childEntity, const Engine::UserData& userData);
    virtual void OnAttachTo(EntityLogic& parentEntity, Engine::Transform& parentTransform,
                            const Engine::UserData& userData);
    virtual void OnDetachFrom(EntityLogic& parentEntity, const Engine::UserData& userData);
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);

    // The subscriptions of the current show.
    EventSubscriptions& Subscriptions() { return m_Subscriptions; }

  private:
    EventSubscriptions m_Subscriptions;
    Engine::Ref<Framework::Entity> m_Entity;
    bool m_Available = false;
};
} // namespace Framework
