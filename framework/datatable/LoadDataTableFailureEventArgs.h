#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the DataTableManager when a table could not be read or did not parse.
class LoadDataTableFailureEventArgs final : public GameEventArgs
{
  public:
    // Belongs to the class, so it can be read without an event object; Id() gives the same value
    // through the base class.
    static inline const int EventId = EventIdOf<LoadDataTableFailureEventArgs>();
    int Id() const override { return EventId; }

    std::string DataTableName;
    std::string DataTableAssetName;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static LoadDataTableFailureEventArgs* Create(std::string dataTableName, std::string dataTableAssetName,
                                                 std::string errorMessage, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
        e->DataTableName = std::move(dataTableName);
        e->DataTableAssetName = std::move(dataTableAssetName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        // Without this reset, a reused object would still hold the names, message and user data of
        // an earlier failure.
        DataTableName.clear();
        DataTableAssetName.clear();
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
