#include "game/hostservices/AdComponent.h"

#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/setting/SettingManager.h"
#include "game/modes/EventUnlockSurvivalGameArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/support/GameFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using Corvath::AdComponent;
using GameTests::GameFixture;

TEST(AdComponent, InitLogsTheBuildsSettings)
{
    GameFixture game;
    // Starts after the fixture is built, so the counts of 1 below belong to Init alone.
    Engine::LogCapture log;
    game.Ad->Init();
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "白包：true"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "模拟发送奖励：false"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "当前游戏发布平台：Android"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "当前游戏运营平台：Hw"), 1);
}

TEST(AdComponent, WithoutAHostTheBuildIsAFreeAppOfAppTypeZero)
{
    GameFixture game;
    game.Ad->SetHostActivity(nullptr);
    game.Ad->Init();
    EXPECT_EQ(game.Ad->GetAppType(), 0);
    EXPECT_TRUE(game.Ad->IsFreeApp());
    EXPECT_FALSE(game.Ad->IsSea());
    EXPECT_FALSE(game.Ad->IsOverseas());
}

TEST(AdComponent, AnOverseasAppTypeIsNoFreeApp)
{
    GameFixture game;
    game.Host->SetAppType(-1);
    EXPECT_FALSE(game.Ad->IsFreeApp());
    EXPECT_TRUE(game.Ad->IsOverseas());
}

struct RequestCase
{
    // Name expected in the bridge's message. It can differ from the component's own method:
    // ContactCustomerService is reported as ShowContact.
    const char* Method;
    std::function<bool(AdComponent&, const AdComponent::Args&)> Request;
};

TEST(AdComponent, WithoutAHostEveryRequestLogsTheBridgesFailureAndAnswersFalse)
{
    GameFixture game;
    game.Ad->SetHostActivity(nullptr);
    const std::vector<RequestCase> cases = {
        {"ShowRewardedVideoAd",
         [](AdComponent& ad, const AdComponent::Args& a) { return ad.ShowRewardedVideoAd(a); }},
        {"ShowBannerAd", [](AdComponent& ad, const AdComponent::Args& a) { return ad.ShowBannerAd(a); }},
        {"ShowFullScreenAd",
         [](AdComponent& ad, const AdComponent::Args& a) { return ad.ShowFullScreenAd(a); }},
        {"ShowInterstitialAd",
         [](AdComponent& ad, const AdComponent::Args& a) { return ad.ShowInterstitialAd(a); }},
        {"ShowNativeAd", [](AdComponent& ad, const AdComponent::Args& a) { return ad.ShowNativeAd(a); }},
        {"MoreWonderful", [](AdComponent& ad, const AdComponent::Args& a) { return ad.MoreWonderful(a); }},
        {"ShowContact",
         [](AdComponent& ad, const AdComponent::Args& a) { return ad.ContactCustomerService(a); }},
        {"PrivacyPolicy", [](AdComponent& ad, const AdComponent::Args& a) { return ad.PrivacyPolicy(a); }},
    };
    for (const RequestCase& c : cases)
    {
        Engine::LogCapture log;
        EXPECT_FALSE(c.Request(*game.Ad, {std::string("Setting.AddCoin")})) << c.Method;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                            fmt::format(
                                "调用Android层参数为【Setting.AddCoin;】的方法【{0}】时发生错误：there is no "
                                "host activity",
                                c.Method)),
                  1)
            << c.Method;
    }
}

TEST(AdComponent, WithSimulatedRewardsTheSurvivalUnlockIsFiredBeforeTheHostAnswers)
{
    GameFixture game;
    game.Ad->Init();
    game.Ad->SetSimulatedRewards(true);
    FrameworkTests::EventRecorder<::EventUnlockSurvivalGameArgs> unlocks(game.Root.Event());
    game.Ad->ShowRewardedVideoAd({std::string("UnlockSurvivalGame")});
    game.Frame();
    EXPECT_EQ(unlocks.Events.size(), 1u) << "granted at once, the host's video still playing";
    EXPECT_EQ(game.Host->RewardRequests(), (std::vector<std::string>{"UnlockSurvivalGame"}));
}

TEST(AdComponent, ArgumentsAreJoinedWithTrailingSemicolonsAndNoneReadsEmpty)
{
    // No arguments give a visible word instead of an empty string, while a list gets a semicolon
    // after its last entry too. That is why the single argument above is logged as
    // "Setting.AddCoin;".
    EXPECT_EQ(AdComponent::GetArgsStr({}), "空");
    EXPECT_EQ(AdComponent::GetArgsStr({"a", "b", "c"}), "a;b;c;");
}

TEST(AdComponent, TheSceneSetsThePlatformsByNumberOrName)
{
    GameFixture game;
    Engine::TemplateContext context(game.App, "launch scene");
    game.Ad->Deserialize(
        nlohmann::json{{"CurrentAppPlatform", 0}, {"CurrentGamePlatform", "Oppo"}, {"IsWhitePackage", false}},
        context);
    EXPECT_EQ(game.Ad->CurrentAppPlatform(), Corvath::AppPlatform::Pc);
    EXPECT_EQ(game.Ad->CurrentGamePlatformType(), Corvath::GamePlatform::Oppo);
    EXPECT_FALSE(game.Ad->IsWhitePackage());
    EXPECT_EQ(context.ErrorCount(), 0);
}

TEST(AdComponent, ClearDataWipesTheStoredSettingsAtInit)
{
    GameFixture game;
    // Something has to be stored first, or a count of 0 after Init would prove nothing.
    game.Root.Setting().SetInt("Setting.PlayerCoin", 5);
    Engine::TemplateContext context(game.App, "launch scene");
    game.Ad->Deserialize(nlohmann::json{{"IsClearData", true}}, context);
    game.Ad->Init();
    EXPECT_EQ(game.Root.Setting().Count(), 0);
}

TEST(AdComponent, ReadingTheMuteWishLogsIt)
{
    GameFixture game;
    Engine::LogCapture log;
    // The getter itself writes the log line, so an extra read would raise the count.
    EXPECT_FALSE(game.Ad->IsNeedMuteSound());
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "NeedMute:false"), 1);
    game.Ad->SetCurrentAppPlatform(Corvath::AppPlatform::Ios);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "设置当前发布平台为：Ios"), 1);
}
} // namespace
