/*
 * Keeps shared objects in a flat list, in registration order, and lends them out by name through a
 * flag on each entry. Register, Spawn and Unspawn stamp an entry with the pool's own clock, and
 * Release compares those stamps to pick what to destroy. Advance moves that clock and runs Release
 * at intervals. Entries are removed through Destroy.
 */
#include "framework/objectpool/ObjectPool.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Framework
{
ObjectPool::ObjectPool(std::string name, int capacity, float expireTime, float autoReleaseInterval,
                       int priority)
    : m_Name(std::move(name)), m_Capacity(capacity < 0 ? 0 : capacity), m_ExpireTime(expireTime),
      m_AutoReleaseInterval(autoReleaseInterval), m_Priority(priority)
{
}

bool ObjectPool::Register(std::shared_ptr<Engine::Object> object, std::string name, bool spawned)
{
    if (!object)
    {
        Engine::Log::Warning("Object pool '{0}' can not register a null object.", m_Name);
        return false;
    }
    // Compares identity, not name: with two entries, one object could be lent out twice at once.
    if (std::any_of(m_Objects.begin(), m_Objects.end(),
                    [&](const PooledObject& p) { return p.Target == object; }))
    {
        Engine::Log::Warning("Object pool '{0}' already holds that object.", m_Name);
        return false;
    }
    m_Objects.push_back(PooledObject{std::move(object), std::move(name), spawned, m_Time});
    return true;
}

Engine::Object* ObjectPool::Spawn(std::string_view name)
{
    for (PooledObject& pooled : m_Objects)
    {
        if (!pooled.Spawned && pooled.Name == name)
        {
            pooled.Spawned = true;
            pooled.LastUseTime = m_Time;
            return pooled.Target.get();
        }
    }
    return nullptr;
}

bool ObjectPool::CanSpawn(std::string_view name) const
{
    return std::any_of(m_Objects.begin(), m_Objects.end(),
                       [&](const PooledObject& p) { return !p.Spawned && p.Name == name; });
}

bool ObjectPool::Unspawn(Engine::Object& object)
{
    for (PooledObject& pooled : m_Objects)
    {
        if (pooled.Target.get() == &object)
        {
            if (!pooled.Spawned)
            {
                // An object that is already back gets the same warning as one the pool never held.
                break;
            }
            pooled.Spawned = false;
            pooled.LastUseTime = m_Time;
            return true;
        }
    }
    Engine::Log::Warning("Object pool '{0}' has not lent out that object.", m_Name);
    return false;
}

int ObjectPool::UsingCount() const
{
    return static_cast<int>(
        std::count_if(m_Objects.begin(), m_Objects.end(), [](const PooledObject& p) { return p.Spawned; }));
}

// The entry leaves the list before the callback runs, so the callback sees counts without it,
// while the local pointer keeps the object alive for the call.
void ObjectPool::Destroy(std::size_t index)
{
    std::shared_ptr<Engine::Object> target = std::move(m_Objects[index].Target);
    m_Objects.erase(m_Objects.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_OnRelease)
    {
        m_OnRelease(*target);
    }
}

// Lent out objects count towards capacity but are not destroyed: with capacity 2, three lent out
// and two unused, both unused go and three remain.
int ObjectPool::Release()
{
    int released = 0;
    // Beyond capacity: the unused objects that waited longest go first.
    while (UnusedCount() > 0 && Count() > m_Capacity)
    {
        // The list size stands for none found yet. The loop condition ensures an unused entry
        // exists, so Destroy gets a valid index; equal stamps keep the earlier entry.
        std::size_t oldest = m_Objects.size();
        for (std::size_t i = 0; i < m_Objects.size(); ++i)
        {
            if (!m_Objects[i].Spawned &&
                (oldest == m_Objects.size() || m_Objects[i].LastUseTime < m_Objects[oldest].LastUseTime))
            {
                oldest = i;
            }
        }
        Destroy(oldest);
        ++released;
    }
    for (std::size_t i = 0; i < m_Objects.size();)
    {
        // With an expiry of 5, an object last used at 10 goes from time 15 on. Destroy shifts the
        // next entry into i, so i advances only when nothing was removed.
        if (!m_Objects[i].Spawned && m_Time - m_Objects[i].LastUseTime >= static_cast<double>(m_ExpireTime))
        {
            Destroy(i);
            ++released;
        }
        else
        {
            ++i;
        }
    }
    return released;
}

int ObjectPool::ReleaseAllUnused()
{
    int released = 0;
    for (std::size_t i = 0; i < m_Objects.size();)
    {
        if (!m_Objects[i].Spawned)
        {
            Destroy(i);
            ++released;
        }
        else
        {
            ++i;
        }
    }
    return released;
}

void ObjectPool::Advance(float realElapseSeconds)
{
    m_Time += realElapseSeconds;
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime >= m_AutoReleaseInterval)
    {
        // Drops the excess: with an interval of 60, reaching 61.5 gives one release and then a
        // full new wait.
        m_AutoReleaseTime = 0.0f;
        Release();
    }
}
} // namespace Framework
