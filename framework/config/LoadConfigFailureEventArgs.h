/*
 * Carries the facts of one failed config load from the ConfigManager to the listeners, in an
 * object taken from the reference pool.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the ConfigManager when a config could not be read or did not parse.
class LoadConfigFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<LoadConfigFailureEventArgs>();
    int Id() const override { return EventId; }

    std::string ConfigName;
    std::string ConfigAssetName;
    std::string ErrorMessage;
    Engine::UserData UserData;

    // The object may have been used before, so every field is set here; the strings come by value
    // and are moved in.
    static LoadConfigFailureEventArgs* Create(std::string configName, std::string configAssetName,
                                              std::string errorMessage, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
        e->ConfigName = std::move(configName);
        e->ConfigAssetName = std::move(configAssetName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = std::move(userData);
        return e;
    }

    // Resets every field that Create sets, so a pooled object keeps neither old text nor the
    // caller's user data; a new field belongs in both.
    void Clear() override
    {
        ConfigName.clear();
        ConfigAssetName.clear();
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
