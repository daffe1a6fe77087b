/*
 * Checks the distribution channel of the game and what it permits. The channel comes from the
 * scene data through Deserialize, and the app type from the host. Initialize and
 * ResetCurrentGameState combine the two into the re-life and add-time permissions, which are
 * granted on HuaWei with a non-zero app type. The setters can take a permission away for the rest
 * of a game, and the next reset restores it. The component also counts games in the settings.
 */
#include "game/economy/PlatformComponent.h"

#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/setting/SettingManager.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;

// Sends the value through the same Deserialize path as a scene. It is passed as JSON because a
// channel may be given by name or by number.
void SetChannel(GameFixture& game, const nlohmann::json& value)
{
    Engine::TemplateContext context(game.App, "launch scene");
    game.Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", value}}, context);
}

TEST(PlatformComponent, TheChannelIsUnknownUnlessTheSceneNamesOne)
{
    GameFixture game;
    EXPECT_EQ(game.Platform->CurrentPlatformType(), PlatformType::Unknown);
    SetChannel(game, "Oppo");
    EXPECT_EQ(game.Platform->CurrentPlatformType(), PlatformType::Oppo);
    SetChannel(game, 3);
    EXPECT_EQ(game.Platform->CurrentPlatformType(), PlatformType::HuaWei);
    Engine::LogCapture log;
    // A name that is not known is reported as an error and leaves the channel as it was, here
    // HuaWei from the call before.
    SetChannel(game, "Nokia");
    EXPECT_EQ(game.Platform->CurrentPlatformType(), PlatformType::HuaWei);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'CurrentPlatformType' is no channel"));
}

TEST(PlatformComponent, InitializeLogsTheChannelAndTheStoredGameCount)
{
    GameFixture game;
    SetChannel(game, "Vivo");
    // Stored before Initialize, which reads the count and logs it.
    GameEntry::Setting().SetInt("Setting.GameCount", 7);
    Engine::LogCapture log;
    game.Platform->Initialize();
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "当前运行平台是：Vivo"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "当前游戏次数是：7"), 1);
    EXPECT_EQ(game.Platform->GameCount(), 7);
    // Writes the new count to the settings at once, 7 + 1 = 8, without a separate save.
    game.Platform->AddGameCount();
    EXPECT_EQ(GameEntry::Setting().GetInt("Setting.GameCount"), 8);
}

struct ChannelCase
{
    const char* Channel;
    int AppType;
    bool Allowed; // the two permissions after a reset
};

class PlatformChannelTest : public ::testing::TestWithParam<ChannelCase>
{
};

TEST_P(PlatformChannelTest, OnlyAPaidHuaWeiBuildOffersTheChannelsPrompts)
{
    GameFixture game;
    SetChannel(game, GetParam().Channel);
    game.Host->SetAppType(GetParam().AppType);
    // Needs the channel and the app type in place, since it works out the permissions from both.
    game.Platform->Initialize();
    EXPECT_EQ(game.Platform->IsAllowReLife(), GetParam().Allowed);
    EXPECT_EQ(game.Platform->IsAllowAddTime(), GetParam().Allowed);
    game.Platform->ResetCurrentGameState();
    EXPECT_EQ(game.Platform->IsAllowReLife(), GetParam().Allowed);
    EXPECT_EQ(game.Platform->AllowPlayPlatformAd(PlatformType::HuaWei), GetParam().Allowed);
}

// App type 0 refuses even on HuaWei, while 1 and -1 both allow, so the test is for "not zero" and
// not for "positive". Oppo is refused with either type.
INSTANTIATE_TEST_SUITE_P(PlatformComponent, PlatformChannelTest,
                         ::testing::Values(ChannelCase{"HuaWei", 0, false}, ChannelCase{"HuaWei", 1, true},
                                           ChannelCase{"Oppo", 1, false}, ChannelCase{"Oppo", 0, false},
                                           ChannelCase{"HuaWei", -1, true}));

TEST(PlatformComponent, ThePromptThatUsedItsPermissionClearsItUntilTheNextGame)
{
    GameFixture game;
    SetChannel(game, "HuaWei");
    game.Host->SetAppType(1);
    game.Platform->ResetCurrentGameState();
    game.Platform->SetReLifeState(true);
    EXPECT_TRUE(game.Platform->IsAllowReLife());
    // Clearing needs no condition, unlike granting, and lasts until the reset below.
    game.Platform->SetReLifeState(false);
    game.Platform->SetAddTimeState(false);
    EXPECT_FALSE(game.Platform->IsAllowReLife());
    EXPECT_FALSE(game.Platform->IsAllowAddTime());
    game.Platform->ResetCurrentGameState();
    EXPECT_TRUE(game.Platform->IsAllowReLife());
}

TEST(PlatformComponent, AFreeAppBuildNeverGetsThePermissionBack)
{
    GameFixture game;
    SetChannel(game, "HuaWei");
    // Asking for the permission is not enough: the setter checks the channel and app type again.
    // The app type is left at the host's default here, so the request has no effect.
    game.Platform->SetReLifeState(true);
    EXPECT_FALSE(game.Platform->IsAllowReLife());
}
} // namespace
