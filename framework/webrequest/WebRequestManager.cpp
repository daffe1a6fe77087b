/*
 * Turns a request straight into its failure: AddWebRequest numbers it, logs a warning and queues
 * the failure event.
 */
#include "framework/webrequest/WebRequestManager.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"

namespace Framework
{
int WebRequestManager::AddWebRequest(std::string_view webRequestUri, std::string_view /*postData*/,
                                     std::string_view /*tag*/, int /*priority*/, Engine::UserData userData)
{
    // Counting before use makes the first id 1; 0 is what a cleared event holds.
    const int serialId = ++m_Serial;
    Engine::Log::Warning("Web request '{0}' to '{1}' failed: {2}", serialId, webRequestUri,
                         NotAvailableMessage);
    // The event is queued, so the caller has the id before a handler sees it.
    m_Events.Fire(this, WebRequestFailureEventArgs::Create(serialId, webRequestUri, NotAvailableMessage,
                                                           std::move(userData)));
    return serialId;
}
} // namespace Framework
