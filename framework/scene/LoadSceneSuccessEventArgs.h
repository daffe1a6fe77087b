#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the SceneManager when a scene has been built and made the active scene.
// Duration is the unscaled time from the request.
class LoadSceneSuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<LoadSceneSuccessEventArgs>();
    int Id() const override { return EventId; }

    std::string SceneAssetName;
    float Duration = 0.0f;
    Engine::UserData UserData;

    static LoadSceneSuccessEventArgs* Create(std::string sceneAssetName, float duration,
                                             Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
        e->SceneAssetName = std::move(sceneAssetName);
        e->Duration = duration;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SceneAssetName.clear();
        Duration = 0.0f;
        UserData = Engine::UserData();
    }
};
} // namespace Framework
