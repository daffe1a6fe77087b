#pragma once

#include "engine/core/Object.h"
#include "framework/objectpool/ObjectPool.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
// The object pool service (the "ObjectPool" service): named pools of reusable objects, each releasing
// its unused objects on its own interval (real time). Owns its pools; a pool pointer goes stale on
// DestroyObjectPool.
class ObjectPoolManager : public Engine::Object
{
  public:
    // Null (with a warning) when the name is empty or taken.
    ObjectPool* CreateObjectPool(std::string_view name, int capacity, float expireTime,
                                 float autoReleaseInterval = 60.0f, int priority = 0);
    bool HasObjectPool(std::string_view name) const { return GetObjectPool(name) != nullptr; }
    ObjectPool* GetObjectPool(std::string_view name) const;
    void GetAllObjectPools(std::vector<ObjectPool*>& out) const;
    int Count() const { return static_cast<int>(m_Pools.size()); }
    // Destroys the pool and every object in it, lent out or not.
    bool DestroyObjectPool(std::string_view name);
    // Releases the unused objects of every pool (capacity and expiry as each pool's Release).
    void Release();
    void ReleaseAllUnused();

    void Update(float elapseSeconds, float realElapseSeconds);

  private:
    std::vector<std::unique_ptr<ObjectPool>> m_Pools;
};
} // namespace Framework
