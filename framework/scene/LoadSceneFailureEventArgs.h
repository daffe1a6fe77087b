/*
 * Carries the reason a scene load ended without a scene as a pooled event, which Create fills and
 * Clear empties between uses.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the SceneManager when a scene file could not be read or parsed.
class LoadSceneFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<LoadSceneFailureEventArgs>();
    int Id() const override { return EventId; }

    std::string SceneAssetName;
    // The text the resource loader passed to the failure callback, the same one that the
    // SceneManager logs.
    std::string ErrorMessage;
    Engine::UserData UserData;

    static LoadSceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage,
                                             Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
        e->SceneAssetName = std::move(sceneAssetName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = std::move(userData);
        return e;
    }

    // A field added to this class needs its reset here, or its old value would outlive the event.
    void Clear() override
    {
        SceneAssetName.clear();
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
