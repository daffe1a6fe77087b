#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Framework
{
// Raised (queued) by the web request service when a request has answered. This build has no
// transport, so it is never raised; handlers subscribe to it all the same.
class WebRequestSuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<WebRequestSuccessEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string WebRequestUri;
    std::vector<std::uint8_t> WebResponseBytes;
    Engine::UserData UserData;

    void Clear() override
    {
        SerialId = 0;
        WebRequestUri.clear();
        WebResponseBytes.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
