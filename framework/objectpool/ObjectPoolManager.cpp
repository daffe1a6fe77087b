/*
 * Creates, finds, drives and destroys named pools held in a vector in creation order. Names stay
 * unique because creation looks the name up first. Update passes real elapsed time to each pool,
 * whose own interval then decides when it releases, while the two release methods here act at
 * once.
 */
#include "framework/objectpool/ObjectPoolManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Framework
{
ObjectPool* ObjectPoolManager::CreateObjectPool(std::string_view name, int capacity, float expireTime,
                                                float autoReleaseInterval, int priority)
{
    if (name.empty())
    {
        Engine::Log::Warning("Object pool name is invalid.");
        return nullptr;
    }
    if (HasObjectPool(name))
    {
        Engine::Log::Warning("Object pool '{0}' already exists.", name);
        return nullptr;
    }
    // Each pool is its own heap object, so the returned pointer survives growth of the vector.
    m_Pools.push_back(
        std::make_unique<ObjectPool>(std::string(name), capacity, expireTime, autoReleaseInterval, priority));
    return m_Pools.back().get();
}

ObjectPool* ObjectPoolManager::GetObjectPool(std::string_view name) const
{
    for (const auto& pool : m_Pools)
    {
        if (pool->Name() == name)
        {
            return pool.get();
        }
    }
    return nullptr;
}

void ObjectPoolManager::GetAllObjectPools(std::vector<ObjectPool*>& out) const
{
    for (const auto& pool : m_Pools)
    {
        out.push_back(pool.get());
    }
}

bool ObjectPoolManager::DestroyObjectPool(std::string_view name)
{
    auto it = std::find_if(m_Pools.begin(), m_Pools.end(),
                           [&](const std::unique_ptr<ObjectPool>& p) { return p->Name() == name; });
    if (it == m_Pools.end())
    {
        return false;
    }
    // The pool leaves the list first, so release callbacks run below no longer find it by name,
    // yet it lives until this method returns.
    std::unique_ptr<ObjectPool> pool = std::move(*it);
    m_Pools.erase(it);
    while (pool->Count() > 0)
    {
        pool->Destroy(pool->m_Objects.size() - 1);
    }
    return true;
}

void ObjectPoolManager::Release()
{
    for (const auto& pool : m_Pools)
    {
        pool->Release();
    }
}

void ObjectPoolManager::ReleaseAllUnused()
{
    for (const auto& pool : m_Pools)
    {
        pool->ReleaseAllUnused();
    }
}

void ObjectPoolManager::Update(float /*elapseSeconds*/, float realElapseSeconds)
{
    // The size is read again on each pass, so a pool created by a release callback is reached in
    // the same frame without a stale iterator.
    for (std::size_t i = 0; i < m_Pools.size(); ++i)
    {
        m_Pools[i]->Advance(realElapseSeconds);
    }
}
} // namespace Framework
