#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the SceneManager while a scene loads: Progress runs from 0 up to 0.9,
// which it reports once the scene and its dependencies are read and the scene waits to be activated.
class LoadSceneUpdateEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<LoadSceneUpdateEventArgs>();
    int Id() const override { return EventId; }

    std::string SceneAssetName;
    float Progress = 0.0f;
    Engine::UserData UserData;

    static LoadSceneUpdateEventArgs* Create(std::string sceneAssetName, float progress,
                                            Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
        e->SceneAssetName = std::move(sceneAssetName);
        e->Progress = progress;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SceneAssetName.clear();
        Progress = 0.0f;
        UserData = Engine::UserData();
    }
};
} // namespace Framework
