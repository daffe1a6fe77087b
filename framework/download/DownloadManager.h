#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Framework
{
class EventManager;

// The download service (the "Download" service). Game code downloads nothing and this build has no
// transport: every download fails, on the next event bus update, with DownloadFailureEventArgs
// carrying NotAvailableMessage and the caller's user data, and a warning in the log.
// The event bus must outlive the service.
class DownloadManager : public Engine::Object
{
  public:
    static constexpr std::string_view NotAvailableMessage = "Downloads are not available in this build.";

    explicit DownloadManager(EventManager& events) : m_Events(events) {}

    // The serial id of the download (1, 2, 3, ...), as carried by its failure event.
    int AddDownload(std::string_view downloadPath, std::string_view downloadUri, std::string_view tag = {},
                    int priority = 0, Engine::UserData userData = {});

    int WaitingTaskCount() const { return 0; }

  private:
    EventManager& m_Events;
    int m_Serial = 0;
};
} // namespace Framework
