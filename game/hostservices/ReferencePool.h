#pragma once

#include "game/hostservices/IReference.h"
#include "game/hostservices/ReferenceCollection.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Corvath
{
// The library's own recycler of small objects, one collection per type full name. Independent of
// the framework's pool and, unlike it, safe on any thread: the table of collections and each
// collection's queue have their own locks. Acquire hands out an object its caller owns until it is
// given back with Release; idle objects belong to the pool.
class ReferencePool
{
  public:
    template <typename T> static T* Acquire()
    {
        static_assert(std::is_base_of_v<IReference, T>, "Only Corvath::IReference types can be pooled.");
        return static_cast<T*>(CollectionFor<T>()->Acquire());
    }
    // A type the pool has already seen (acquired or added); null for one it never met.
    static IReference* Acquire(std::type_index referenceType);

    // A null reference is logged as "要归还的引用为空" and ignored.
    template <typename T> static void Release(T* reference) { Release(static_cast<IReference*>(reference)); }
    static void Release(IReference* reference);

    template <typename T> static void Add(int count) { CollectionFor<T>()->Add(count); }
    template <typename T> static void Remove(int count) { CollectionFor<T>()->Remove(count); }
    template <typename T> static void RemoveAll() { CollectionFor<T>()->RemoveAll(); }
    template <typename T> static int UnusedReferenceCount()
    {
        return CollectionFor<T>()->UnusedReferenceCount();
    }
    // Drops the idle objects of every type and forgets all collections.
    static void ClearAll();
    // The number of per-type collections.
    static int Count();

  private:
    template <typename T> static std::shared_ptr<ReferenceCollection> CollectionFor()
    {
        return Collection(typeid(T), [] { return std::unique_ptr<IReference>(std::make_unique<T>()); });
    }
    // Shared, so that a collection forgotten by ClearAll on another thread stays valid for its caller.
    static std::shared_ptr<ReferenceCollection> Collection(const std::type_info& type,
                                                           ReferenceCollection::Factory factory);
};
} // namespace Corvath
