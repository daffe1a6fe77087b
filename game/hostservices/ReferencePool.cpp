/*
 * Finds the queue that belongs to a type and passes the work on to it. For acquiring and
 * releasing, the table lock covers only the lookup; the shared pointer taken there keeps the queue
 * alive afterwards. ClearAll instead empties the queues while it holds the table lock.
 */
#include "game/hostservices/ReferencePool.h"

#include "engine/core/Log.h"

#include <map>
#include <mutex>

namespace Corvath
{
namespace
{
// The pool's table: one of the library's static utilities, guarded by its own lock.
struct CollectionTable
{
    std::mutex Lock;
    std::map<std::string, std::shared_ptr<ReferenceCollection>> Collections;
};

CollectionTable& Table()
{
    static CollectionTable s_Table;
    return s_Table;
}
} // namespace

std::shared_ptr<ReferenceCollection> ReferencePool::Collection(const std::type_info& type,
                                                               ReferenceCollection::Factory factory)
{
    CollectionTable& table = Table();
    std::lock_guard lock(table.Lock);
    // A new type gets an empty pointer here, which the test below fills.
    std::shared_ptr<ReferenceCollection>& collection = table.Collections[type.name()];
    if (!collection)
    {
        collection = std::make_shared<ReferenceCollection>(std::move(factory));
    }
    else if (factory)
    {
        // A queue first made by Release has no factory; the first typed call supplies it here.
        collection->SetFactory(std::move(factory));
    }
    return collection;
}

IReference* ReferencePool::Acquire(std::type_index referenceType)
{
    std::shared_ptr<ReferenceCollection> collection;
    {
        CollectionTable& table = Table();
        std::lock_guard lock(table.Lock);
        // A lookup with find adds no entry, so asking for an unknown type leaves Count unchanged.
        auto it = table.Collections.find(referenceType.name());
        if (it == table.Collections.end())
        {
            return nullptr;
        }
        collection = it->second;
    }
    return collection->Acquire();
}

void ReferencePool::Release(IReference* reference)
{
    if (reference == nullptr)
    {
        Engine::Log::Error("要归还的引用为空");
        return;
    }
    // The dereferenced object names its real class, so one released through a base pointer still
    // returns to its own type's queue.
    Collection(typeid(*reference), nullptr)->Release(reference);
}

void ReferencePool::ClearAll()
{
    CollectionTable& table = Table();
    std::lock_guard lock(table.Lock);
    for (auto& [name, collection] : table.Collections)
    {
        collection->RemoveAll();
    }
    table.Collections.clear();
}

int ReferencePool::Count()
{
    CollectionTable& table = Table();
    std::lock_guard lock(table.Lock);
    return static_cast<int>(table.Collections.size());
}
} // namespace Corvath
