#pragma once

#include "engine/core/Object.h"
#include "framework/entity/LogicType.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>
#include <string_view>

namespace Framework
{
// Raised (queued) by the entity manager when a show request fails: an unknown group, an empty asset
// name, a failed load or no scene to show in. No logic callback has run for it.
class ShowEntityFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<ShowEntityFailureEventArgs>();
    int Id() const override { return EventId; }

    int EntityId = 0;
    Framework::LogicType EntityLogicType;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static ShowEntityFailureEventArgs* Create(int entityId, const Framework::LogicType& logicType,
                                              std::string_view entityAssetName,
                                              std::string_view entityGroupName, std::string_view errorMessage,
                                              Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
        e->EntityId = entityId;
        e->EntityLogicType = logicType;
        e->EntityAssetName = entityAssetName;
        e->EntityGroupName = entityGroupName;
        e->ErrorMessage = errorMessage;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        EntityId = 0;
        EntityLogicType = Framework::LogicType();
        EntityAssetName.clear();
        EntityGroupName.clear();
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
