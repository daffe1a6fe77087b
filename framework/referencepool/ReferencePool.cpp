#include "framework/referencepool/ReferencePool.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Framework
{
namespace
{
struct Collection
{
    // Idle objects; the last released is handed out first while it is still warm in the cache.
    std::vector<IReference*> Idle;
    ReferencePoolInfo Info;

    ~Collection()
    {
        for (IReference* reference : Idle)
        {
            delete reference;
        }
    }
};

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

using CollectionMap = std::unordered_map<std::type_index, std::unique_ptr<Collection>>;

CollectionMap& Collections()
{
    static CollectionMap s_Collections;
    return s_Collections;
}

Collection& CollectionOf(const std::type_info& type)
{
    CollectionMap& collections = Collections();
    auto it = collections.find(std::type_index(type));
    if (it == collections.end())
    {
        auto collection = std::make_unique<Collection>();
        collection->Info.TypeName = TypeName(type);
        it = collections.emplace(std::type_index(type), std::move(collection)).first;
    }
    return *it->second;
}

void UpdateUnusedCount(Collection& collection)
{
    collection.Info.UnusedReferenceCount = static_cast<int>(collection.Idle.size());
}
} // namespace

IReference* ReferencePool::AcquireOf(const std::type_info& type, Factory factory)
{
    Collection& collection = CollectionOf(type);
    collection.Info.AcquireReferenceCount++;
    collection.Info.UsingReferenceCount++;
    if (collection.Idle.empty())
    {
        return factory();
    }
    IReference* reference = collection.Idle.back();
    collection.Idle.pop_back();
    UpdateUnusedCount(collection);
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
    reference->Clear();
    Collection& collection = CollectionOf(typeid(*reference));
    reference->m_InReferencePool = true;
    collection.Idle.push_back(reference);
    UpdateUnusedCount(collection);
    collection.Info.ReleaseReferenceCount++;
    // An object made outside the pool may be handed in too; it was never counted as in use.
    if (collection.Info.UsingReferenceCount > 0)
    {
        collection.Info.UsingReferenceCount--;
    }
}

void ReferencePool::AddOf(const std::type_info& type, Factory factory, int count)
{
    Collection& collection = CollectionOf(type);
    for (int i = 0; i < count; ++i)
    {
        IReference* reference = factory();
        reference->m_InReferencePool = true;
        collection.Idle.push_back(reference);
    }
    if (count > 0)
    {
        collection.Info.AddReferenceCount += count;
    }
    UpdateUnusedCount(collection);
}

void ReferencePool::RemoveOf(const std::type_info& type, int count)
{
    auto it = Collections().find(std::type_index(type));
    if (it == Collections().end())
    {
        return;
    }
    Collection& collection = *it->second;
    int removed = 0;
    while (!collection.Idle.empty() && (count < 0 || removed < count))
    {
        delete collection.Idle.back();
        collection.Idle.pop_back();
        ++removed;
    }
    collection.Info.RemoveReferenceCount += removed;
    UpdateUnusedCount(collection);
}

void ReferencePool::ClearAll()
{
    Collections().clear();
}

int ReferencePool::Count()
{
    return static_cast<int>(Collections().size());
}

ReferencePoolInfo ReferencePool::GetInfoOf(const std::type_info& type)
{
    auto it = Collections().find(std::type_index(type));
    if (it == Collections().end())
    {
        ReferencePoolInfo info;
        info.TypeName = TypeName(type);
        return info;
    }
    return it->second->Info;
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllInfos()
{
    std::vector<ReferencePoolInfo> infos;
    infos.reserve(Collections().size());
    for (const auto& [type, collection] : Collections())
    {
        infos.push_back(collection->Info);
    }
    return infos;
}
} // namespace Framework
