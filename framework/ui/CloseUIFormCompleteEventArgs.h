#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/ui/UIGroup.h"

#include <string>
#include <string_view>

namespace Framework
{
// Raised (queued) by the form manager after a form was closed (after its OnClose and its group's
// refresh); not raised for the closes of a shutdown.
class CloseUIFormCompleteEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<CloseUIFormCompleteEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string UIFormAssetName;
    Engine::Ref<Framework::UIGroup> UIGroup;
    Engine::UserData UserData;

    static CloseUIFormCompleteEventArgs* Create(int serialId, std::string_view uiFormAssetName,
                                                Framework::UIGroup* uiGroup, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
        e->SerialId = serialId;
        e->UIFormAssetName = uiFormAssetName;
        e->UIGroup = uiGroup;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SerialId = 0;
        UIFormAssetName.clear();
        UIGroup.Reset();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
