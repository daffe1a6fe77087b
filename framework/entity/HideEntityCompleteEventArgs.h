#pragma once

#include "engine/core/Object.h"
#include "framework/entity/EntityGroup.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>
#include <string_view>

namespace Framework
{
// Raised (queued) by the entity manager after an entity was hidden (after its OnHide); not raised
// for the hides of a shutdown or of a scene unload.
class HideEntityCompleteEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<HideEntityCompleteEventArgs>();
    int Id() const override { return EventId; }

    int EntityId = 0;
    std::string EntityAssetName;
    Engine::Ref<Framework::EntityGroup> EntityGroup;
    Engine::UserData UserData;

    static HideEntityCompleteEventArgs* Create(int entityId, std::string_view entityAssetName,
                                               Framework::EntityGroup* entityGroup, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<HideEntityCompleteEventArgs>();
        e->EntityId = entityId;
        e->EntityAssetName = entityAssetName;
        e->EntityGroup = entityGroup;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        EntityId = 0;
        EntityAssetName.clear();
        EntityGroup.Reset();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
