/*
 * Recycles objects through one collection per concrete type, kept in a process-wide map. Acquire
 * takes from a type's idle stack or calls the factory; Release clears the object and pushes it
 * back through the collection pointer it carries. Raw pointers to collections are cached
 * elsewhere, so a collection, once made, stays at its address and ClearAll only resets it. The
 * Active flag separates types used since that reset from dormant ones.
 */
#include "framework/referencepool/ReferencePool.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Framework
{
struct ReferenceCollection
{
    // Idle objects; the last released is handed out first while it is still warm in the cache.
    std::vector<IReference*> Idle;
    // UnusedReferenceCount mirrors Idle.size() and is rewritten after changes to Idle.
    ReferencePoolInfo Info;
    // Used since the last ClearAll; the others are not reported.
    bool Active = false;

    // A negative count deletes everything idle. The result is what was really deleted: with three
    // idle, a count of 5 returns 3.
    int DeleteIdle(int count)
    {
        int removed = 0;
        while (!Idle.empty() && (count < 0 || removed < count))
        {
            delete Idle.back();
            Idle.pop_back();
            ++removed;
        }
        Info.UnusedReferenceCount = static_cast<int>(Idle.size());
        return removed;
    }
};

namespace
{
std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangled buffer comes from malloc, hence free below, which accepts null; on failure the
    // raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

using CollectionMap = std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollection>>;

// Never destroyed: services that are themselves static may still release events while the
// process exits.
CollectionMap& Collections()
{
    static CollectionMap* const s_Collections = new CollectionMap();
    return *s_Collections;
}

// Serves queries and removal: it creates nothing and treats a dormant type as unknown.
ReferenceCollection* FindCollection(const std::type_info& type)
{
    auto it = Collections().find(std::type_index(type));
    return it == Collections().end() || !it->second->Active ? nullptr : it->second.get();
}
} // namespace

// Ignores Active, so callers that start using the collection set it themselves.
ReferenceCollection* ReferencePool::CollectionOf(const std::type_info& type)
{
    CollectionMap& collections = Collections();
    auto it = collections.find(std::type_index(type));
    if (it == collections.end())
    {
        auto collection = std::make_unique<ReferenceCollection>();
        collection->Info.TypeName = TypeName(type);
        it = collections.emplace(std::type_index(type), std::move(collection)).first;
    }
    return it->second.get();
}

IReference* ReferencePool::AcquireFrom(ReferenceCollection* collection, Factory factory)
{
    // Callers cache the collection, so the flag is set on each acquire to bring a type back after
    // ClearAll.
    collection->Active = true;
    collection->Info.AcquireReferenceCount++;
    collection->Info.UsingReferenceCount++;
    IReference* reference = nullptr;
    if (collection->Idle.empty())
    {
        // A new object relies on its constructor for its state; reused ones were cleared on
        // release.
        reference = factory();
        reference->m_Collection = collection;
        return reference;
    }
    reference = collection->Idle.back();
    collection->Idle.pop_back();
    collection->Info.UnusedReferenceCount = static_cast<int>(collection->Idle.size());
    reference->m_InReferencePool = false;
    return reference;
}

void ReferencePool::Release(IReference* reference)
{
    if (reference == nullptr)
    {
        Engine::Log::Error("Can not release a null reference to the reference pool.");
        return;
    }
    if (reference->m_InReferencePool)
    {
        Engine::Log::Error("Reference of type '{0}' is already in the reference pool and was released again.",
                           TypeName(typeid(*reference)));
        return;
    }
    // Clear runs before the object is marked idle and pushed, so an Acquire made inside Clear can
    // not return this object.
    reference->Clear();
    if (reference->m_Collection == nullptr)
    {
        // Made outside the pool: it joins its type's pool now, never counted as in use.
        reference->m_Collection = CollectionOf(typeid(*reference));
    }
    else if (reference->m_Collection->Info.UsingReferenceCount > 0)
    {
        // The check for a positive count covers objects acquired before ClearAll: their release
        // may find 0, which must not become -1.
        reference->m_Collection->Info.UsingReferenceCount--;
    }
    ReferenceCollection* collection = reference->m_Collection;
    collection->Active = true;
    reference->m_InReferencePool = true;
    collection->Idle.push_back(reference);
    collection->Info.UnusedReferenceCount = static_cast<int>(collection->Idle.size());
    collection->Info.ReleaseReferenceCount++;
}

void ReferencePool::AddTo(ReferenceCollection* collection, Factory factory, int count)
{
    collection->Active = true;
    for (int i = 0; i < count; ++i)
    {
        IReference* reference = factory();
        reference->m_Collection = collection;
        reference->m_InReferencePool = true;
        collection->Idle.push_back(reference);
    }
    // A negative count makes nothing in the loop and must not lower the total.
    if (count > 0)
    {
        collection->Info.AddReferenceCount += count;
    }
    collection->Info.UnusedReferenceCount = static_cast<int>(collection->Idle.size());
}

void ReferencePool::RemoveOf(const std::type_info& type, int count)
{
    if (ReferenceCollection* collection = FindCollection(type))
    {
        collection->Info.RemoveReferenceCount += collection->DeleteIdle(count);
    }
}

void ReferencePool::ClearAll()
{
    for (auto& [type, collection] : Collections())
    {
        collection->DeleteIdle(-1);
        std::string name = std::move(collection->Info.TypeName);
        // The counts return to zero but the type name is carried over, since CollectionOf fills it
        // only on creation.
        collection->Info = ReferencePoolInfo();
        collection->Info.TypeName = std::move(name);
        collection->Active = false;
    }
}

int ReferencePool::Count()
{
    int count = 0;
    for (const auto& [type, collection] : Collections())
    {
        count += collection->Active ? 1 : 0;
    }
    return count;
}

ReferencePoolInfo ReferencePool::GetInfoOf(const std::type_info& type)
{
    if (const ReferenceCollection* collection = FindCollection(type))
    {
        return collection->Info;
    }
    // An unknown or dormant type gets its name with zero counts, and no collection is made for it.
    ReferencePoolInfo info;
    info.TypeName = TypeName(type);
    return info;
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllInfos()
{
    // The order follows the hash map, so callers can not rely on it.
    std::vector<ReferencePoolInfo> infos;
    for (const auto& [type, collection] : Collections())
    {
        if (collection->Active)
        {
            infos.push_back(collection->Info);
        }
    }
    return infos;
}
} // namespace Framework
