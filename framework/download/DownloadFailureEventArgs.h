#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>
#include <string_view>

namespace Framework
{
// Raised (queued) by the download service when a download fails.
class DownloadFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<DownloadFailureEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string DownloadPath;
    std::string DownloadUri;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static DownloadFailureEventArgs* Create(int serialId, std::string_view downloadPath,
                                            std::string_view downloadUri, std::string_view errorMessage,
                                            Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<DownloadFailureEventArgs>();
        e->SerialId = serialId;
        e->DownloadPath = downloadPath;
        e->DownloadUri = downloadUri;
        e->ErrorMessage = errorMessage;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SerialId = 0;
        DownloadPath.clear();
        DownloadUri.clear();
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
