/*
 * Turns a download request into a logged warning and a queued failure event that share one serial
 * id.
 */
#include "framework/download/DownloadManager.h"

#include "engine/core/Log.h"
#include "framework/download/DownloadFailureEventArgs.h"
#include "framework/event/EventManager.h"

namespace Framework
{
int DownloadManager::AddDownload(std::string_view downloadPath, std::string_view downloadUri,
                                 std::string_view /*tag*/, int /*priority*/, Engine::UserData userData)
{
    // The counter starts at 0 and is raised before use, so the first request gets 1 and the second
    // 2.
    const int serialId = ++m_Serial;
    Engine::Log::Warning("Download '{0}' of '{1}' failed: {2}", serialId, downloadUri, NotAvailableMessage);
    m_Events.Fire(this, DownloadFailureEventArgs::Create(serialId, downloadPath, downloadUri,
                                                         NotAvailableMessage, std::move(userData)));
    return serialId;
}
} // namespace Framework
