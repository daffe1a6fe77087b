#pragma once

#include "framework/referencepool/IReference.h"

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Framework
{
// Counts of one type's pool, for the debugger and for tests.
struct ReferencePoolInfo
{
    std::string TypeName;
    int UnusedReferenceCount = 0; // idle in the pool
    int UsingReferenceCount = 0;  // acquired and not yet released
    int AcquireReferenceCount = 0;
    int ReleaseReferenceCount = 0;
    int AddReferenceCount = 0;
    int RemoveReferenceCount = 0;
};

// Recycles objects per concrete type so that hot paths (events) allocate nothing once warm.
// Main thread only. Acquire hands out an object the caller then owns until it gives it back with
// Release (or hands it to a service that releases it, like the event bus). The pool owns idle
// objects and deletes them on Remove, RemoveAll and ClearAll. A released object must not
// be touched again: the next Acquire of its type may return it.
class ReferencePool
{
  public:
    template <typename T> static T* Acquire()
    {
        static_assert(std::is_base_of_v<IReference, T>, "Only IReference types can be pooled.");
        return static_cast<T*>(AcquireFrom(CollectionFor<T>(), &Create<T>));
    }

    // Clears the object and keeps it for the next Acquire of its concrete type.
    // A null reference or one already in the pool is logged as an error and ignored.
    static void Release(IReference* reference);

    // Makes count idle objects ahead of use.
    template <typename T> static void Add(int count)
    {
        static_assert(std::is_base_of_v<IReference, T>, "Only IReference types can be pooled.");
        AddTo(CollectionFor<T>(), &Create<T>, count);
    }

    // Deletes up to count idle objects of the type.
    template <typename T> static void Remove(int count) { RemoveOf(typeid(T), count); }

    // Deletes every idle object of the type.
    template <typename T> static void RemoveAll() { RemoveOf(typeid(T), -1); }

    // Deletes every idle object of every type and forgets all counts. Objects in use stay valid
    // and may still be released afterwards.
    static void ClearAll();

    // Number of types the pool has seen since the last ClearAll.
    static int Count();

    template <typename T> static ReferencePoolInfo GetInfo() { return GetInfoOf(typeid(T)); }
    static std::vector<ReferencePoolInfo> GetAllInfos();

  private:
    using Factory = IReference* (*)();

    template <typename T> static IReference* Create() { return new T(); }

    // Collections live until the process ends (ClearAll only empties them), so each type looks its
    // own up once.
    template <typename T> static ReferenceCollection* CollectionFor()
    {
        static ReferenceCollection* const s_Collection = CollectionOf(typeid(T));
        return s_Collection;
    }

    static ReferenceCollection* CollectionOf(const std::type_info& type);
    static IReference* AcquireFrom(ReferenceCollection* collection, Factory factory);
    static void AddTo(ReferenceCollection* collection, Factory factory, int count);
    static void RemoveOf(const std::type_info& type, int count);
    static ReferencePoolInfo GetInfoOf(const std::type_info& type);
};
} // namespace Framework
