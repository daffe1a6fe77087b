/*
 * Carries the asset name and the caller's data of a scene whose unload has finished, in a pooled
 * event. Create takes an instance from ReferencePool and fills both fields; Clear empties them for
 * the next use.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the SceneManager once an unloaded scene's objects are gone.
class UnloadSceneSuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<UnloadSceneSuccessEventArgs>();
    int Id() const override { return EventId; }

    std::string SceneAssetName;
    Engine::UserData UserData;

    static UnloadSceneSuccessEventArgs* Create(std::string sceneAssetName, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<UnloadSceneSuccessEventArgs>();
        e->SceneAssetName = std::move(sceneAssetName);
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SceneAssetName.clear();
        // Replaced with a fresh value so that a pooled event holds on to no caller's data.
        UserData = Engine::UserData();
    }
};
} // namespace Framework
