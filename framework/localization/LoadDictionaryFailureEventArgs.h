/*
 * Carries a failed dictionary load over the event bus as a pooled object: Create takes an instance
 * from the reference pool and fills it, and Clear puts the fields back to empty.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the LocalizationManager when a dictionary could not be read or its helper refused it.
class LoadDictionaryFailureEventArgs final : public GameEventArgs
{
  public:
    // Numbers follow the order of first use, so compare an event's Id() with this constant and not
    // with a literal.
    static inline const int EventId = EventIdOf<LoadDictionaryFailureEventArgs>();
    int Id() const override { return EventId; }

    std::string DictionaryName;
    std::string DictionaryAssetName;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static LoadDictionaryFailureEventArgs* Create(std::string dictionaryName, std::string dictionaryAssetName,
                                                  std::string errorMessage, Engine::UserData userData)
    {
        // An acquired instance may have served before, so every field is assigned here.
        auto* e = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
        e->DictionaryName = std::move(dictionaryName);
        e->DictionaryAssetName = std::move(dictionaryAssetName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        DictionaryName.clear();
        DictionaryAssetName.clear();
        ErrorMessage.clear();
        // Replaced by a default value so that an idle instance does not hold on to the caller's
        // data.
        UserData = Engine::UserData();
    }
};
} // namespace Framework
