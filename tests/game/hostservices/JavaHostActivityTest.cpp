#include "game/hostservices/JavaHostActivity.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "game/hostservices/PlatformAndroid.h"
#include "tests/game/support/GameFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{
using Corvath::JavaHostActivity;
using Engine::LogLevel;

// The game on the real Java host (one VM per test process, started by the first test that needs
// it). The host's settings are the VM's system properties, reset for every test.
struct JavaGame : GameTests::GameFixture
{
    JavaGame()
    {
        std::string error;
        Java = JavaHostActivity::Start(QUORVANE_JAVA_HOST_JAR, Ad->Messages(), error);
        EXPECT_NE(Java, nullptr) << error;
        for (const char* name :
             {"quorvane.host.appType", "quorvane.host.allowVorelQuit", "quorvane.host.fail"})
        {
            JavaHostActivity::SetProperty(name, "");
        }
        JavaHostActivity::SetProperty("quorvane.host.appType", "0");
        JavaHostActivity::SetProperty("quorvane.host.allowVorelQuit", "0");
        JavaHostActivity::SetProperty("quorvane.host.rewardDelayMs", "50");
        Ad->SetHostActivity(Java);
    }

    // Waits (real time) until the host's answer is in the queue, without running a frame.
    bool WaitForHostMessage()
    {
        for (int i = 0; i < 200 && Ad->Messages()->PendingCount() == 0; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Ad->Messages()->PendingCount() > 0;
    }

    std::shared_ptr<JavaHostActivity> Java;
};

struct AppTypeCase
{
    const char* Answer;
    int AppType;
    bool FreeApp;
    bool Overseas;
};

class JavaHostAppType : public ::testing::TestWithParam<AppTypeCase>
{
};

TEST_P(JavaHostAppType, TheHostsAnswerDecidesTheFreeAppAndTheOverseasBuild)
{
    JavaGame game;
    ASSERT_NE(game.Java, nullptr);
    JavaHostActivity::SetProperty("quorvane.host.appType", GetParam().Answer);
    EXPECT_EQ(game.Ad->GetAppType(), GetParam().AppType);
    EXPECT_EQ(game.Ad->IsFreeApp(), GetParam().FreeApp);
    EXPECT_EQ(game.Ad->IsOverseas(), GetParam().Overseas);
    EXPECT_GE(game.Java->CallCounts().at("GetAppType"), 3);
}

INSTANTIATE_TEST_SUITE_P(Answers, JavaHostAppType,
                         ::testing::Values(AppTypeCase{"-1", -1, false, true},
                                           AppTypeCase{"0", 0, true, false},
                                           AppTypeCase{"abc", 0, true, false},
                                           AppTypeCase{"1", 1, false, false}));

TEST(JavaHost, TheAppTypeIsCachedAfterThirtySeconds)
{
    JavaGame game;
    ASSERT_NE(game.Java, nullptr);
    JavaHostActivity::SetProperty("quorvane.host.appType", "1");
    EXPECT_FALSE(game.Ad->IsFreeApp());
    const int asked = game.Java->CallCounts().at("GetAppType");
    for (int i = 0; i < 62; ++i)
    {
        game.FrameOf(0.5f); // past the first 30 s of the clock's real time
    }
    JavaHostActivity::SetProperty("quorvane.host.appType", "0");
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_FALSE(game.Ad->IsFreeApp());
    }
    EXPECT_EQ(game.Java->CallCounts().at("GetAppType"), asked);
}

TEST(JavaHost, AQuitTheGameMayNotDoItselfGoesToTheHostWithTheLanguageNumber)
{
    JavaGame game;
    ASSERT_NE(game.Java, nullptr);
    JavaHostActivity::SetProperty("quorvane.host.allowVorelQuit", "1");
    Engine::LogCapture log;
    EXPECT_TRUE(game.Ad->Quit());
    EXPECT_FALSE(game.App.IsQuitRequested());
    EXPECT_EQ(game.Java->QuitLanguage(), static_cast<int>(game.Root.Localization().GetLanguage()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "允许Vorel退出？：false，返回值为：1"));

    JavaHostActivity::SetProperty("quorvane.host.allowVorelQuit", "0");
    EXPECT_TRUE(game.Ad->Quit());
    EXPECT_TRUE(game.App.IsQuitRequested());
    EXPECT_EQ(game.Java->CallCounts().at("Quit"), 1);
}

TEST(JavaHost, AJavaExceptionInACallWithoutArgumentsIsAWarningWithEmpty)
{
    JavaGame game;
    ASSERT_NE(game.Java, nullptr);
    JavaHostActivity::SetProperty("quorvane.host.fail", "ShowNativeAd");
    Engine::LogCapture log;
    EXPECT_FALSE(game.Ad->ShowNativeAd({}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "调用Android层参数为【空】的方法【ShowNativeAd】时发生错误："
                             "java.lang.IllegalStateException: the host failed in ShowNativeAd"));
}

TEST(JavaHost, AMethodTheHostLacksIsAWarningAndFalse)
{
    JavaGame game;
    ASSERT_NE(game.Java, nullptr);
    Engine::LogCapture log;
    EXPECT_FALSE(game.Ad->ShowInterstitialAd({std::string("with an argument it has no overload for")}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "的方法【ShowInterstitialAd】时发生错误：java.lang.NoSuchMethodError"));
}

TEST(JavaHost, AKeyFromTheHostsThreadIsGrantedOnTheMainThreadNextFrame)
{
    JavaGame game;
    ASSERT_NE(game.Java, nullptr);
    game.Ad->Init();
    game.Frame();
    const int before = game.Coin->CoinCount();
    EXPECT_TRUE(game.Ad->ShowRewardedVideoAd({std::string("Setting.AddCoin")}));
    ASSERT_TRUE(game.WaitForHostMessage());
    EXPECT_EQ(game.Coin->CoinCount(), before) << "nothing is granted until the main thread drains the queue";
    game.Frame();
    EXPECT_EQ(game.Coin->CoinCount(), before + 2000);
    EXPECT_EQ(game.Ad->NativeMsgReceiver()->RewardsGranted().at("Setting.AddCoin"), 1);
}

TEST(JavaHost, AnUnknownKeyFromTheHostIsReported)
{
    JavaGame game;
    ASSERT_NE(game.Java, nullptr);
    game.Ad->Init();
    Engine::LogCapture log;
    EXPECT_TRUE(game.Ad->ShowRewardedVideoAd({std::string("Setting.Nothing")}));
    ASSERT_TRUE(game.WaitForHostMessage());
    game.Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "发放奖励Setting.Nothing失败."), 1);
}
} // namespace
