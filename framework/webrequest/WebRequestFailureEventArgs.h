/*
 * Carries the details of one failed web request to the event handlers. Create takes an object from
 * the reference pool and fills it, copying both texts so that the caller's views may end before
 * the queued event is handled. Clear returns the fields to their defaults.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>
#include <string_view>

namespace Framework
{
// Raised (queued) by the web request service when a request fails.
class WebRequestFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<WebRequestFailureEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string WebRequestUri;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static WebRequestFailureEventArgs* Create(int serialId, std::string_view webRequestUri,
                                              std::string_view errorMessage, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<WebRequestFailureEventArgs>();
        e->SerialId = serialId;
        e->WebRequestUri = webRequestUri;
        e->ErrorMessage = errorMessage;
        e->UserData = std::move(userData);
        return e;
    }

    // A field added to Create needs a reset here too, or a reused object could show a value from
    // an earlier request.
    void Clear() override
    {
        SerialId = 0;
        WebRequestUri.clear();
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
