/*
 * Holds a group's pool settings and answers lookups over its shown entities and pool; the entity
 * manager, a friend, fills and empties both lists.
 */
#include "framework/entity/EntityGroup.h"

#include "engine/scene/GameObject.h"
#include "framework/entity/Entity.h"

namespace Framework
{
// A negative capacity becomes 0, so -3 means that no hidden instance is kept.
EntityGroup::EntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity,
                         float instanceExpireTime, int instancePriority)
    : m_Name(std::move(name)), m_InstanceAutoReleaseInterval(instanceAutoReleaseInterval),
      m_InstanceCapacity(instanceCapacity < 0 ? 0 : instanceCapacity),
      m_InstanceExpireTime(instanceExpireTime), m_InstancePriority(instancePriority)
{
}

Entity* EntityGroup::GetEntity(int entityId) const
{
    for (Entity* entity : m_Shown)
    {
        if (entity->Id() == entityId)
        {
            return entity;
        }
    }
    return nullptr;
}

// Appends without clearing out, so the entities of several groups can be gathered in one vector.
void EntityGroup::GetAllEntities(std::vector<Entity*>& out) const
{
    out.insert(out.end(), m_Shown.begin(), m_Shown.end());
}

int EntityGroup::InstanceCount() const
{
    return static_cast<int>(m_Pool.size());
}
} // namespace Framework
