#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Framework
{
class EventManager;

// The web request service (the "WebRequest" service). The game sends no web request and this build
// has no transport: every request fails, on the next event bus update, with
// WebRequestFailureEventArgs carrying NotAvailableMessage and the caller's user data, and a warning
// in the log. Nothing is dropped silently. The event bus must outlive the service.
class WebRequestManager : public Engine::Object
{
  public:
    static constexpr std::string_view NotAvailableMessage = "Web requests are not available in this build.";

    explicit WebRequestManager(EventManager& events) : m_Events(events) {}

    // The serial id of the request (1, 2, 3, ...), as carried by its failure event.
    int AddWebRequest(std::string_view webRequestUri, std::string_view postData = {},
                      std::string_view tag = {}, int priority = 0, Engine::UserData userData = {});

    // Requests in flight: always 0 here, since every request fails at once.
    int WaitingTaskCount() const { return 0; }

  private:
    EventManager& m_Events;
    int m_Serial = 0;
};
} // namespace Framework
