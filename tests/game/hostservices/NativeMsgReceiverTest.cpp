#include "game/hostservices/NativeMsgReceiver.h"

#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/setting/SettingManager.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/HostMessageQueue.h"
#include "game/hostservices/IRewardLevelGame.h"
#include "game/modes/AirDropEventArgs.h"
#include "game/modes/EventGotoNextLevelArgs.h"
#include "game/modes/EventUnlockShopItem.h"
#include "game/modes/RestartGameEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
using Corvath::NativeMsgReceiver;
using Engine::LogLevel;
using GameTests::GameFixture;

// The game with its receiver made by the host-services start-up.
struct ReceiverGame : GameFixture
{
    ReceiverGame()
    {
        Ad->Init();
        Receiver = Ad->NativeMsgReceiver();
    }
    NativeMsgReceiver* Receiver = nullptr;
};

// A stand-in level game: the real one needs a whole run; AddLevelTimer is all a reward touches.
struct LevelGameDouble final : Engine::Object, Corvath::IRewardLevelGame
{
    void AddLevelTimer(int addTimer) override { Added += addTimer; }
    int Added = 0;
};

TEST(NativeMsgReceiver, InitAddsOneReceiverToTheFrameworksObjectWithTheWholeKeyTable)
{
    Engine::LogCapture log;
    ReceiverGame game;
    ASSERT_NE(game.Receiver, nullptr);
    EXPECT_EQ(game.Receiver->GetGameObject().Name(), "GameFramework");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "开始注册Android回调事件"));
    for (std::string_view key : NativeMsgReceiver::RegisteredKeys())
    {
        EXPECT_TRUE(game.Receiver->HasEvent(key)) << key;
    }
    EXPECT_TRUE(game.Receiver->HasEvent("45006"));
    EXPECT_TRUE(game.Receiver->HasEvent("45007"));

    game.Ad->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "已有NativeMsgReceiver,无需再次添加."));
    EXPECT_EQ(game.Ad->NativeMsgReceiver(), game.Receiver);
}

TEST(NativeMsgReceiver, RegisteringAKeyTwiceFailsAndTheFirstHandlerStays)
{
    ReceiverGame game;
    int first = 0;
    EXPECT_TRUE(game.Receiver->AddEvent("Test.Key", [&](std::string_view) { ++first; }));
    EXPECT_FALSE(game.Receiver->AddEvent("Test.Key", [](std::string_view) {}));
    EXPECT_FALSE(game.Receiver->AddEvent("", [](std::string_view) {}));
    EXPECT_TRUE(game.Receiver->MsgProcess("Test.Key"));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(game.Receiver->RemoveEvent("Test.Key"));
    EXPECT_FALSE(game.Receiver->RemoveEvent("Test.Key"));
}

TEST(NativeMsgReceiver, AnUnknownOrEmptyKeyIsReportedAndGrantsNothing)
{
    ReceiverGame game;
    Engine::LogCapture log;
    EXPECT_FALSE(game.Receiver->MsgProcess("Setting.Nothing"));
    EXPECT_FALSE(game.Receiver->MsgProcess(""));
    EXPECT_EQ(log.Count(LogLevel::Warning, "发放奖励Setting.Nothing失败."), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "发放奖励【null or empty】失败."), 1);
}

TEST(NativeMsgReceiver, AddCoinAddsExactlyTwoThousandAndStoresTheBalance)
{
    ReceiverGame game;
    game.Frame();
    const int before = game.Coin->CoinCount();
    Engine::LogCapture log;
    EXPECT_TRUE(game.Receiver->MsgProcess("Setting.AddCoin"));
    EXPECT_EQ(game.Coin->CoinCount(), before + 2000);
    EXPECT_EQ(game.Root.Setting().GetInt("Setting.PlayerCoin"), before + 2000);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "视频播放完毕,发放名为Setting.AddCoin的奖励."));
}

struct AddTimeCase
{
    const char* Channel;
    int Seconds;
};

class NativeMsgReceiverAddTime : public ::testing::TestWithParam<AddTimeCase>
{
};

TEST_P(NativeMsgReceiverAddTime, ExtraTimeIsTwoMinutesOnOppoAndOneElsewhere)
{
    ReceiverGame game;
    Engine::TemplateContext context(game.App, "launch scene");
    game.Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", GetParam().Channel}}, context);
    LevelGameDouble levelGame;
    NativeMsgReceiver::SetSimpleGame(&levelGame);
    EXPECT_TRUE(game.Receiver->MsgProcess("Setting.AddTime"));
    EXPECT_EQ(levelGame.Added, GetParam().Seconds);
    NativeMsgReceiver::RemoveSimpleGame(&levelGame);
}

INSTANTIATE_TEST_SUITE_P(Channels, NativeMsgReceiverAddTime,
                         ::testing::Values(AddTimeCase{"Oppo", 120}, AddTimeCase{"HuaWei", 60},
                                           AddTimeCase{"Vivo", 60}),
                         [](const auto& info) { return std::string(info.param.Channel); });

TEST(NativeMsgReceiver, ARewardForAnObjectThatIsGoneIsDroppedWithAWarning)
{
    ReceiverGame game;
    {
        LevelGameDouble ended;
        NativeMsgReceiver::SetSimpleGame(&ended);
    }
    Engine::LogCapture log;
    for (const char* key : {"Setting.AddTime", "Setting.ReLife", "Setting.HpBuff", "Setting.Deformation_Spd"})
    {
        EXPECT_TRUE(game.Receiver->MsgProcess(key)) << key;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "The reward Setting.AddTime has nothing to act on: the level game is gone."),
              1);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "The reward Setting.ReLife has nothing to act on: the player is gone."),
        1);
}

TEST(NativeMsgReceiver, EventRewardsAreFiredQueuedWithTheReceiverAsSender)
{
    ReceiverGame game;
    FrameworkTests::EventRecorder<Quorvane::EventGotoNextLevelArgs> nextLevels(game.Root.Event());
    FrameworkTests::EventRecorder<Quorvane::RestartGameEventArgs> restarts(game.Root.Event());
    FrameworkTests::EventRecorder<Quorvane::AirDropEventArgs> airdrops(game.Root.Event());
    FrameworkTests::EventRecorder<Quorvane::EventUnlockShopItem> shopItems(game.Root.Event());
    for (const char* key : {"GoToNextLevel", "RestartBtnClick", "Setting.Airdrop", "45007"})
    {
        EXPECT_TRUE(game.Receiver->MsgProcess(key)) << key;
    }
    EXPECT_TRUE(nextLevels.Events.empty()) << "queued to the next frame";
    game.Frame();
    ASSERT_EQ(nextLevels.Events.size(), 1u);
    EXPECT_EQ(nextLevels.Events[0].Sender, game.Receiver);
    EXPECT_EQ(restarts.Events.size(), 1u);
    EXPECT_EQ(airdrops.Events.size(), 1u);
    ASSERT_EQ(shopItems.Events.size(), 1u);
    EXPECT_EQ(shopItems.Events[0].Copy.ShopItemId, "45007");
}

TEST(NativeMsgReceiver, AGiftWithNoGameFormOpenIsStoredForTheNextRun)
{
    ReceiverGame game;
    for (const char* key : {"Setting.Skill1", "Setting.Skill2", "Setting.Deformation"})
    {
        EXPECT_FALSE(game.Root.Setting().GetBool(key, false)) << key;
        EXPECT_TRUE(game.Receiver->MsgProcess(key));
        EXPECT_TRUE(game.Root.Setting().GetBool(key, false)) << key;
    }
}

TEST(NativeMsgReceiver, AKeyFromAnotherThreadIsDeliveredOnTheMainThreadNextFrame)
{
    ReceiverGame game;
    game.Frame();
    const int before = game.Coin->CoinCount();
    std::thread host(
        [queue = game.Ad->Messages()] {
            queue->Post({"GameFramework", "OnRewardedVideoAdSuccess", "Setting.AddCoin"});
        });
    host.join();
    EXPECT_EQ(game.Coin->CoinCount(), before) << "nothing is granted off the main thread";
    game.Frame();
    EXPECT_EQ(game.Coin->CoinCount(), before + 2000);
}

TEST(NativeMsgReceiver, AHostMessageForAnUnknownObjectOrMethodIsReported)
{
    ReceiverGame game;
    Engine::LogCapture log;
    game.Ad->Messages()->Post({"NoSuchObject", "OnRewardedVideoAdSuccess", "Setting.AddCoin"});
    game.Ad->Messages()->Post({"GameFramework", "NoSuchMethod", "Setting.AddCoin"});
    game.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchObject.OnRewardedVideoAdSuccess found no object"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameFramework.NoSuchMethod found no such method"));
}

TEST(NativeMsgReceiver, AVideoOfTheDesktopHostAnswersAfterItsDelayOfGameTime)
{
    ReceiverGame game;
    game.Frame();
    const int before = game.Coin->CoinCount();
    game.Host->SetRewardDelaySeconds(0.5);
    EXPECT_TRUE(game.Ad->ShowRewardedVideoAd({std::string("Setting.AddCoin")}));
    game.Frame(20);
    EXPECT_EQ(game.Coin->CoinCount(), before);
    game.Frame(12);
    EXPECT_EQ(game.Coin->CoinCount(), before + 2000);
}

TEST(NativeMsgReceiver, NumbersAreDigitsOnly)
{
    EXPECT_TRUE(NativeMsgReceiver::IsNumber("45006"));
    EXPECT_TRUE(NativeMsgReceiver::IsNumber(""));
    EXPECT_FALSE(NativeMsgReceiver::IsNumber("-1"));
    EXPECT_FALSE(NativeMsgReceiver::IsNumber("4a"));
}
} // namespace
