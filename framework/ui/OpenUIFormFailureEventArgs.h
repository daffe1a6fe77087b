#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>
#include <string_view>

namespace Framework
{
// Raised (queued) by the form manager when an open request fails: an unknown group, an empty asset
// name, a failed load or a layout without a form logic on its root. No form callback has run.
class OpenUIFormFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<OpenUIFormFailureEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static OpenUIFormFailureEventArgs* Create(int serialId, std::string_view uiFormAssetName,
                                              std::string_view uiGroupName, bool pauseCoveredUIForm,
                                              std::string_view errorMessage, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
        e->SerialId = serialId;
        e->UIFormAssetName = uiFormAssetName;
        e->UIGroupName = uiGroupName;
        e->PauseCoveredUIForm = pauseCoveredUIForm;
        e->ErrorMessage = errorMessage;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SerialId = 0;
        UIFormAssetName.clear();
        UIGroupName.clear();
        PauseCoveredUIForm = false;
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
