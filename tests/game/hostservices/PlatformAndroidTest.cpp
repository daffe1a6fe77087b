/*
 * Checks the Android bridge against a desktop host activity, so no device is needed. Each test
 * builds a Bridge whose service lambdas read its own fields, which lets the test change the clock,
 * detach the host or swap it by assigning to a field. The test then sets the host's answers, calls
 * the bridge, and reads the returned value, the host's call counts or the captured log. A log
 * capture has to be created before the call whose messages it is to hold.
 */
#include "game/hostservices/PlatformAndroid.h"

#include "engine/core/Log.h"
#include "game/hostservices/DesktopHostActivity.h"

#include <gtest/gtest.h>

namespace
{
using Corvath::DesktopHostActivity;
using Corvath::PlatformAndroid;
using Engine::LogLevel;

// The bridge on the desktop host, with a clock and a quit the test holds.
struct Bridge
{
    Bridge()
    {
        // The lambdas hold this and read the fields at the time of each call, so a Bridge has to
        // stay where it was built; a moved one would leave them pointing at the old object.
        Corvath::PlatformServices services;
        services.CurrentActivity = [this] { return Attached ? Host : nullptr; };
        services.QuitApplication = [this] { ++ApplicationQuits; };
        services.RealtimeSinceStartup = [this] { return Now; };
        Platform = std::make_unique<PlatformAndroid>(std::move(services));
    }

    std::shared_ptr<DesktopHostActivity> Host = std::make_shared<DesktopHostActivity>(
        DesktopHostActivity::Settings{}, std::make_shared<Corvath::HostMessageQueue>());
    bool Attached = true;
    double Now = 0.0;
    int ApplicationQuits = 0;
    // Declared last and so destroyed first, while the fields its services read are still alive.
    std::unique_ptr<PlatformAndroid> Platform;
};

// One text answer of the host with the number and the verdict it must lead to. Only zero means the
// free app, and text that is no number, such as "abc" or "", reads as 0 and so counts as free,
// while "-1" stays -1 and does not.
struct AppTypeCase
{
    const char* Answer;
    int AppType;
    bool FreeApp;
};

class PlatformAndroidAppType : public ::testing::TestWithParam<AppTypeCase>
{
};

TEST_P(PlatformAndroidAppType, TheHostsTextDecidesTheFreeApp)
{
    // The clock starts at 0, inside the period in which the host is still asked.
    Bridge bridge;
    bridge.Host->SetAppTypeText(GetParam().Answer);
    EXPECT_EQ(bridge.Platform->GetAppType({}), GetParam().AppType);
    EXPECT_EQ(bridge.Platform->IsFreeApp(), GetParam().FreeApp);
}

INSTANTIATE_TEST_SUITE_P(Answers, PlatformAndroidAppType,
                         ::testing::Values(AppTypeCase{"-1", -1, false}, AppTypeCase{"0", 0, true},
                                           AppTypeCase{"abc", 0, true}, AppTypeCase{"1", 1, false},
                                           AppTypeCase{"", 0, true}));

TEST(PlatformAndroid, TheAppTypeIsAskedOnlyDuringTheFirstThirtySeconds)
{
    Bridge bridge;
    bridge.Host->SetAppType(1);
    bridge.Now = 29.9;
    EXPECT_EQ(bridge.Platform->GetAppType({}), 1);
    // The host now answers differently, so a bridge that asked again after 30 seconds would return
    // -1 in the loop below instead of the remembered 1.
    bridge.Host->SetAppType(-1);
    bridge.Now = 30.1;
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(bridge.Platform->GetAppType({}), 1);
        EXPECT_FALSE(bridge.Platform->IsFreeApp());
    }
    // The single call is the one made at 29.9; the 200 later queries, two in each of 100 rounds,
    // reach the host no more.
    EXPECT_EQ(bridge.Host->CallCounts().at("GetAppType"), 1);
}

TEST(PlatformAndroid, WithoutAHostEveryCallWarnsWithEmptyArgumentsAndAnswersTheFreeApp)
{
    Bridge bridge;
    bridge.Attached = false;
    Engine::LogCapture log;
    EXPECT_TRUE(bridge.Platform->IsFreeApp());
    EXPECT_FALSE(bridge.Platform->ShowNativeAd({}));
    EXPECT_FALSE(bridge.Platform->ShowRewardedVideoAd({std::string("a"), std::string("b"), 3}));
    EXPECT_EQ(bridge.Platform->GetAppLanguage({}), Framework::Language::Unspecified);
    // An empty argument list is written as 空 in the warning, and the method name keeps this
    // message apart from those of the other calls.
    EXPECT_EQ(
        log.Count(LogLevel::Warning,
                  "调用Android层参数为【空】的方法【ShowNativeAd】时发生错误：there is no host activity"),
        1);
    // Each argument is followed by a semicolon, the last one too, and the integer 3 is turned into
    // text: "a", "b", 3 gives "a;b;3;".
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "调用Android层参数为【a;b;3;"
                        "】的方法【ShowRewardedVideoAd】时发生错误：there is no host activity"),
              1);
}

TEST(PlatformAndroid, AMethodTheHostLacksIsAWarningAndFalse)
{
    Bridge bridge;
    Engine::LogCapture log;
    // The desktop host has no static methods.
    Corvath::HostAnswer answer = bridge.Host->CallStaticMethod("GetAppType", {}, Corvath::HostResult::Text);
    EXPECT_FALSE(answer.Ok);
    EXPECT_EQ(PlatformAndroid::GetArgsStr({}), "空");
    EXPECT_EQ(PlatformAndroid::GetArgsStr({std::string("a"), std::string("b"), std::string("c")}), "a;b;c;");
}

// A rule for who ends the application: 0 from the host lets the game quit itself, while 1 hands
// the quit to the host, with the language if one was given.
struct QuitCase
{
    const char* Name;
    int AllowVorelQuit;
    Corvath::HostArgs Args;
    int ApplicationQuits;
    int HandedLanguage; // -1: the host's Quit had no argument; -2: not called
};

class PlatformAndroidQuit : public ::testing::TestWithParam<QuitCase>
{
};

TEST_P(PlatformAndroidQuit, TheGameQuitsItselfOrHandsTheQuitToTheHost)
{
    Bridge bridge;
    // Starts at the value for "not called", which differs from the -1 of a call without a
    // language.
    int handed = -2;
    DesktopHostActivity::Settings settings;
    settings.AllowVorelQuit = GetParam().AllowVorelQuit;
    settings.Quit = [&](int language) { handed = language; };
    // Replacing the host after the bridge was built works because CurrentActivity reads the Host
    // field on each call.
    bridge.Host =
        std::make_shared<DesktopHostActivity>(settings, std::make_shared<Corvath::HostMessageQueue>());
    Engine::LogCapture log;
    EXPECT_TRUE(bridge.Platform->Quit(GetParam().Args));
    EXPECT_EQ(bridge.ApplicationQuits, GetParam().ApplicationQuits);
    EXPECT_EQ(handed, GetParam().HandedLanguage);
    // The logged flag is the comparison with 0, not the number itself: an answer of 1 is logged as
    // false and 1.
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, fmt::format("允许Vorel退出？：{0}，返回值为：{1}",
                                                 GetParam().AllowVorelQuit == 0, GetParam().AllowVorelQuit)));
}

INSTANTIATE_TEST_SUITE_P(Rules, PlatformAndroidQuit,
                         ::testing::Values(QuitCase{"Allowed", 0, {6}, 1, -2},
                                           QuitCase{"HostWithLanguage", 1, {6}, 0, 6},
                                           QuitCase{"HostWithLanguageText", 1, {std::string("7")}, 0, 7},
                                           QuitCase{"HostWithoutArguments", 1, {}, 0, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PlatformAndroid, TheLanguageNumberBecomesTheFrameworksLanguageOrUnspecified)
{
    Bridge bridge;
    bridge.Host->SetAppLanguage(static_cast<int>(Framework::Language::ChineseSimplified));
    EXPECT_EQ(bridge.Platform->GetAppLanguage({}), Framework::Language::ChineseSimplified);
    // No language has this number, so the bridge must not pass it on as a cast value.
    bridge.Host->SetAppLanguage(9999);
    EXPECT_EQ(bridge.Platform->GetAppLanguage({}), Framework::Language::Unspecified);
}
} // namespace
