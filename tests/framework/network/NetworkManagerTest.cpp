/*
 * Asking for a network channel is expected to fail cleanly: the call returns false, no channel is
 * registered under the name, and exactly one error explains why.
 */
#include "framework/network/NetworkManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{
TEST(NetworkManager, CreatingAChannelFailsWithAnError)
{
    Engine::LogCapture log;
    Framework::NetworkManager network;
    EXPECT_FALSE(network.CreateNetworkChannel("Battle"));
    EXPECT_FALSE(network.HasNetworkChannel("Battle"));
    EXPECT_EQ(network.NetworkChannelCount(), 0);
    EXPECT_EQ(
        log.Count(
            Engine::LogLevel::Error,
            "Can not create network channel 'Battle': Network channels are not available in this build."),
        1);
}
} // namespace
