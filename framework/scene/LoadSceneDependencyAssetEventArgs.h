/*
 * Carries the news of one loaded scene dependency as a pooled event: Create takes an object from
 * ReferencePool and fills in its fields, and Clear empties them again between uses.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the SceneManager for each asset a loading scene needs (included templates,
// material textures, its navigation mesh file) once that asset is loaded.
class LoadSceneDependencyAssetEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<LoadSceneDependencyAssetEventArgs>();
    int Id() const override { return EventId; }

    std::string SceneAssetName;
    std::string DependencyAssetName;
    // Counts this asset too, but not the ones that failed: if one of 3 dependencies fails, the
    // last event says 2 of 3.
    int LoadedCount = 0;
    int TotalCount = 0;
    Engine::UserData UserData;

    static LoadSceneDependencyAssetEventArgs* Create(std::string sceneAssetName,
                                                     std::string dependencyAssetName, int loadedCount,
                                                     int totalCount, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadSceneDependencyAssetEventArgs>();
        e->SceneAssetName = std::move(sceneAssetName);
        e->DependencyAssetName = std::move(dependencyAssetName);
        e->LoadedCount = loadedCount;
        e->TotalCount = totalCount;
        e->UserData = std::move(userData);
        return e;
    }

    // Has to cover each field, or a reused object would hold on to the previous load's names and
    // user data.
    void Clear() override
    {
        SceneAssetName.clear();
        DependencyAssetName.clear();
        LoadedCount = 0;
        TotalCount = 0;
        UserData = Engine::UserData();
    }
};
} // namespace Framework
