#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/ui/UIForm.h"

namespace Framework
{
// Raised (queued) by the form manager once a form is open: after its OnOpen and its group's refresh.
// UIForm reads as null when the instance was destroyed before delivery.
class OpenUIFormSuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<OpenUIFormSuccessEventArgs>();
    int Id() const override { return EventId; }

    Engine::Ref<Framework::UIForm> UIForm;
    // Real seconds from the open request to the open.
    float Duration = 0.0f;
    Engine::UserData UserData;

    static OpenUIFormSuccessEventArgs* Create(Framework::UIForm& uiForm, float duration,
                                              Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
        e->UIForm = &uiForm;
        e->Duration = duration;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        UIForm.Reset();
        Duration = 0.0f;
        UserData = Engine::UserData();
    }
};
} // namespace Framework
