#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Framework
{
// The network service (the "Network" service). The game's runs open no network channel and this
// build has no sockets: creating a channel fails with an error in the log, and there are never any.
class NetworkManager : public Engine::Object
{
  public:
    static constexpr std::string_view NotAvailableMessage =
        "Network channels are not available in this build.";

    // Always false, with the error "Can not create network channel '<name>': <NotAvailableMessage>".
    bool CreateNetworkChannel(std::string_view name);
    bool HasNetworkChannel(std::string_view /*name*/) const { return false; }
    int NetworkChannelCount() const { return 0; }
};
} // namespace Framework
