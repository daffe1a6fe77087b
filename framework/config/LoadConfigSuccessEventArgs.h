#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the ConfigManager when a config has loaded and parsed.
class LoadConfigSuccessEventArgs final : public GameEventArgs
{
  public:
    // One id per event class, shared by its instances and readable without one.
    static inline const int EventId = EventIdOf<LoadConfigSuccessEventArgs>();
    int Id() const override { return EventId; }

    std::string ConfigName;
    std::string ConfigAssetName;
    Engine::UserData UserData;

    static LoadConfigSuccessEventArgs* Create(std::string configName, std::string configAssetName,
                                              Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
        e->ConfigName = std::move(configName);
        e->ConfigAssetName = std::move(configAssetName);
        e->UserData = std::move(userData);
        return e;
    }

    // Must cover every field that Create sets; resetting UserData also drops this instance's hold
    // on the caller's data.
    void Clear() override
    {
        ConfigName.clear();
        ConfigAssetName.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
