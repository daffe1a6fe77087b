/*
 * Announces a finished dictionary load on the event bus, with the names and user data given to
 * Create, which fills an instance from the reference pool; Clear empties it again.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the LocalizationManager when a dictionary has loaded and its helper parsed it.
class LoadDictionarySuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<LoadDictionarySuccessEventArgs>();
    int Id() const override { return EventId; }

    std::string DictionaryName;
    std::string DictionaryAssetName;
    Engine::UserData UserData;

    // The arguments are taken by value and moved into the event, so a caller that passes
    // temporaries pays for no string copy.
    static LoadDictionarySuccessEventArgs* Create(std::string dictionaryName, std::string dictionaryAssetName,
                                                  Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadDictionarySuccessEventArgs>();
        e->DictionaryName = std::move(dictionaryName);
        e->DictionaryAssetName = std::move(dictionaryAssetName);
        e->UserData = std::move(userData);
        return e;
    }

    // A field added to this class needs a line here and in Create, or a reused instance could show
    // a handler the value of an earlier load.
    void Clear() override
    {
        DictionaryName.clear();
        DictionaryAssetName.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
