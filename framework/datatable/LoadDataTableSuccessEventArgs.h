#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the DataTableManager when a table has loaded and parsed.
class LoadDataTableSuccessEventArgs final : public GameEventArgs
{
  public:
    // Shared by all events of this class, so it can be read without having an event object.
    static inline const int EventId = EventIdOf<LoadDataTableSuccessEventArgs>();
    int Id() const override { return EventId; }

    std::string DataTableName;
    std::string DataTableAssetName;
    Engine::UserData UserData;

    static LoadDataTableSuccessEventArgs* Create(std::string dataTableName, std::string dataTableAssetName,
                                                 Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
        e->DataTableName = std::move(dataTableName);
        e->DataTableAssetName = std::move(dataTableAssetName);
        e->UserData = std::move(userData);
        return e;
    }

    // Empties what Create filled in, so that a reused object keeps no names or user data from an
    // earlier load.
    void Clear() override
    {
        DataTableName.clear();
        DataTableAssetName.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
