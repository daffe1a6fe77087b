#pragma once

#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Framework
{
class Entity;
class EntityManager;

// A named group of entities ("Player", "Monster", ...) with the pool of its hidden instances.
// Owned by the entity manager for its whole life.
//
// Pooling: a hidden instance waits in the pool for a later show of the same asset and logic type in
// the same scene. When the pool holds more than InstanceCapacity instances the oldest is released at
// once; every InstanceAutoReleaseInterval seconds (real time) the instances hidden for longer than
// InstanceExpireTime are released. A released instance is destroyed at the end of the frame.
// The group's root object is made on demand in the active scene ("Entity Group - <name>").
class EntityGroup final : public Engine::Object
{
  public:
    EntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity,
                float instanceExpireTime, int instancePriority);

    const std::string& Name() const { return m_Name; }
    float InstanceAutoReleaseInterval() const { return m_InstanceAutoReleaseInterval; }
    void SetInstanceAutoReleaseInterval(float seconds) { m_InstanceAutoReleaseInterval = seconds; }
    int InstanceCapacity() const { return m_InstanceCapacity; }
    // Applied from the next hide or release on.
    void SetInstanceCapacity(int capacity) { m_InstanceCapacity = capacity < 0 ? 0 : capacity; }
    float InstanceExpireTime() const { return m_InstanceExpireTime; }
    void SetInstanceExpireTime(float seconds) { m_InstanceExpireTime = seconds; }
    // Informational: the group's standing when several groups release at once.
    int InstancePriority() const { return m_InstancePriority; }
    void SetInstancePriority(int priority) { m_InstancePriority = priority; }

    // Shown entities of the group, in show order.
    int EntityCount() const { return static_cast<int>(m_Shown.size()); }
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    Entity* GetEntity(int entityId) const;
    void GetAllEntities(std::vector<Entity*>& out) const;
    // Hidden instances waiting in the pool.
    int InstanceCount() const;
    // The group's root in the scene where it was last needed; null before the first instance.
    Engine::GameObject* Root() const { return m_Root.Get(); }

  private:
    friend class EntityManager;

    std::string m_Name;
    float m_InstanceAutoReleaseInterval;
    int m_InstanceCapacity;
    float m_InstanceExpireTime;
    int m_InstancePriority;
    std::vector<Entity*> m_Shown;
    std::vector<Entity*> m_Pool; // oldest first; entries leave when their instance is destroyed
    Engine::Ref<Engine::GameObject> m_Root;
    float m_AutoReleaseTime = 0.0f;
};
} // namespace Framework
