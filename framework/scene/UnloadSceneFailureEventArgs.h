#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the SceneManager when a scene it had loaded was already unloaded by someone
// else when the unload was asked for.
class UnloadSceneFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<UnloadSceneFailureEventArgs>();
    int Id() const override { return EventId; }

    std::string SceneAssetName;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static UnloadSceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage,
                                               Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<UnloadSceneFailureEventArgs>();
        e->SceneAssetName = std::move(sceneAssetName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SceneAssetName.clear();
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
