/*
 * Refuses a request for a channel by logging its name with a fixed reason.
 */
#include "framework/network/NetworkManager.h"

#include "engine/core/Log.h"

namespace Framework
{
bool NetworkManager::CreateNetworkChannel(std::string_view name)
{
    Engine::Log::Error("Can not create network channel '{0}': {1}", name, NotAvailableMessage);
    return false;
}
} // namespace Framework
