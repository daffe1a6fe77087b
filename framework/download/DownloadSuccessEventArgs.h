#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <cstdint>
#include <string>

namespace Framework
{
// Raised (queued) by the download service when a download has finished. This build has no
// transport, so it is never raised.
class DownloadSuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<DownloadSuccessEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    std::int64_t CurrentLength = 0;
    Engine::UserData UserData;

    void Clear() override
    {
        SerialId = 0;
        DownloadPath.clear();
        DownloadUri.clear();
        CurrentLength = 0;
        UserData = Engine::UserData();
    }
};
} // namespace Framework
