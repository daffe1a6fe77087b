#pragma once

#include "engine/core/Object.h"
#include "framework/entity/Entity.h"
#include "framework/entity/LogicType.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

namespace Framework
{
// Raised (queued) by the entity manager once an entity is shown: after its OnShow.
// Entity reads as null when the instance was destroyed before delivery.
class ShowEntitySuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<ShowEntitySuccessEventArgs>();
    int Id() const override { return EventId; }

    int EntityId = 0;
    Framework::LogicType EntityLogicType;
    Engine::Ref<Framework::Entity> Entity;
    // Real seconds from the show request to the show.
    float Duration = 0.0f;
    Engine::UserData UserData;

    static ShowEntitySuccessEventArgs* Create(int entityId, const Framework::LogicType& logicType,
                                              Framework::Entity& entity, float duration,
                                              Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
        e->EntityId = entityId;
        e->EntityLogicType = logicType;
        e->Entity = &entity;
        e->Duration = duration;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        EntityId = 0;
        EntityLogicType = Framework::LogicType();
        Entity.Reset();
        Duration = 0.0f;
        UserData = Engine::UserData();
    }
};
} // namespace Framework
