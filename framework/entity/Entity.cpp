/*
 * Tells the entity manager, if it still exists, that an instance is going away.
 */
#include "framework/entity/Entity.h"

#include "framework/entity/EntityManager.h"

namespace Framework
{
void Entity::OnRemovedFromObject()
{
    if (EntityManager* manager = m_Manager.Get())
    {
        manager->OnEntityDestroyed(*this);
    }
}
} // namespace Framework
