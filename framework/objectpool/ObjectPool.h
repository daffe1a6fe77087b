#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
// One named pool of reusable objects. The pool owns its objects; Spawn lends one out (it stays
// owned by the pool) and Unspawn takes it back. Release destroys unused objects: first the oldest
// beyond Capacity, then those unused for longer than ExpireTime seconds; the release callback, when
// set, runs on each object just before it is destroyed. Made by the ObjectPool service.
class ObjectPool : public Engine::Object
{
  public:
    using ReleaseCallback = std::function<void(Engine::Object& object)>;

    ObjectPool(std::string name, int capacity, float expireTime, float autoReleaseInterval, int priority);

    const std::string& Name() const { return m_Name; }
    int Capacity() const { return m_Capacity; }
    void SetCapacity(int capacity) { m_Capacity = capacity < 0 ? 0 : capacity; }
    float ExpireTime() const { return m_ExpireTime; }
    void SetExpireTime(float seconds) { m_ExpireTime = seconds; }
    float AutoReleaseInterval() const { return m_AutoReleaseInterval; }
    void SetAutoReleaseInterval(float seconds) { m_AutoReleaseInterval = seconds; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    void SetReleaseCallback(ReleaseCallback callback) { m_OnRelease = std::move(callback); }

    // Adds an object under a name (objects of one kind share a name); spawned says whether it is lent
    // out from the start. A null object or one already in the pool is refused.
    bool Register(std::shared_ptr<Engine::Object> object, std::string name, bool spawned);
    // An unused object of that name, now lent out; null when none waits.
    Engine::Object* Spawn(std::string_view name = {});
    template <typename T> T* Spawn(std::string_view name = {}) { return dynamic_cast<T*>(Spawn(name)); }
    bool CanSpawn(std::string_view name = {}) const;
    // False (with a warning) when the object is not lent out by this pool.
    bool Unspawn(Engine::Object& object);

    int Count() const { return static_cast<int>(m_Objects.size()); }
    int UsingCount() const;
    int UnusedCount() const { return Count() - UsingCount(); }

    // Releases as described above; returns how many objects were destroyed.
    int Release();
    int ReleaseAllUnused();

  private:
    friend class ObjectPoolManager;
    struct PooledObject
    {
        std::shared_ptr<Engine::Object> Target;
        std::string Name;
        bool Spawned = false;
        double LastUseTime = 0.0;
    };
    void Advance(float realElapseSeconds);
    void Destroy(std::size_t index);

    std::string m_Name;
    int m_Capacity;
    float m_ExpireTime;
    float m_AutoReleaseInterval;
    int m_Priority;
    ReleaseCallback m_OnRelease;
    std::vector<PooledObject> m_Objects;
    double m_Time = 0.0; // real seconds since the pool was made
    float m_AutoReleaseTime = 0.0f;
};
} // namespace Framework
