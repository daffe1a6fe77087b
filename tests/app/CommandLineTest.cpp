#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace
{
using App::ParseCommandLine;

TEST(CommandLine, DefaultsStartFromTheMenuWithSeedOne)
{
    auto r = ParseCommandLine({});
    EXPECT_FALSE(r.ExitCode);
    EXPECT_FALSE(r.Options.Headless);
    EXPECT_TRUE(r.Options.Mode.empty());
    EXPECT_EQ(r.Options.Seed, 1u);
    EXPECT_DOUBLE_EQ(r.Options.FixedDt, 1.0 / 60.0);
}

TEST(CommandLine, ReadsARunnerLine)
{
    auto r = ParseCommandLine({"--headless", "--autoplay", "--mode", "survival", "--level", "9004", "--seed",
                               "77", "--frames", "600", "--data-dir", "/tmp/q"});
    ASSERT_FALSE(r.ExitCode);
    EXPECT_TRUE(r.Options.Headless);
    EXPECT_TRUE(r.Options.Autoplay);
    EXPECT_EQ(r.Options.Mode, "survival");
    EXPECT_EQ(r.Options.Level, 9004);
    EXPECT_EQ(r.Options.Seed, 77u);
    ASSERT_TRUE(r.Options.Frames);
    EXPECT_EQ(*r.Options.Frames, 600);
    EXPECT_EQ(r.Options.DataDir, "/tmp/q");
}

TEST(CommandLine, ReadsTheDesktopOptions)
{
    auto r = ParseCommandLine({"--scene", "Sandbox", "--frames", "120", "--screenshot", "/tmp/s.png", "--stats-json",
                               "/tmp/s.json", "--width", "1280", "--height", "720", "--no-vsync", "--fullscreen"});
    ASSERT_FALSE(r.ExitCode) << r.Output;
    EXPECT_EQ(r.Options.Scene, "Sandbox");
    EXPECT_EQ(r.Options.Screenshot, "/tmp/s.png");
    EXPECT_EQ(r.Options.StatsJson, "/tmp/s.json");
    EXPECT_EQ(r.Options.Width, 1280);
    EXPECT_EQ(r.Options.Height, 720);
    EXPECT_FALSE(r.Options.VSync);
    EXPECT_TRUE(r.Options.Fullscreen);
    EXPECT_FALSE(r.Options.FixedDtGiven);

    auto fixed = ParseCommandLine({"--fixed-dt", "0.02"});
    ASSERT_FALSE(fixed.ExitCode);
    EXPECT_TRUE(fixed.Options.FixedDtGiven);
    EXPECT_DOUBLE_EQ(fixed.Options.FixedDt, 0.02);
    EXPECT_TRUE(fixed.Options.VSync);
}

TEST(CommandLine, ReadsTheHostOptions)
{
    auto defaults = ParseCommandLine({});
    EXPECT_EQ(defaults.Options.Host, "");
    EXPECT_EQ(defaults.Options.AppType, 0);
    EXPECT_EQ(defaults.Options.Channel, "Hw");
    EXPECT_DOUBLE_EQ(defaults.Options.RewardDelay, 1.0);
    auto r = ParseCommandLine({"--host", "jvm", "--app-type", "-1", "--channel", "Oppo", "--reward-delay", "0.5",
                               "--autoplay", "--runs", "3"});
    ASSERT_FALSE(r.ExitCode) << r.Output;
    EXPECT_EQ(r.Options.Host, "jvm");
    EXPECT_EQ(r.Options.AppType, -1);
    EXPECT_EQ(r.Options.Channel, "Oppo");
    EXPECT_DOUBLE_EQ(r.Options.RewardDelay, 0.5);
    EXPECT_EQ(r.Options.Runs, 3);
}

TEST(CommandLine, HelpAndVersionExitZeroWithText)
{
    auto help = ParseCommandLine({"--help"});
    ASSERT_TRUE(help.ExitCode);
    EXPECT_EQ(*help.ExitCode, 0);
    EXPECT_NE(help.Output.find("--headless"), std::string::npos);

    auto version = ParseCommandLine({"--version"});
    ASSERT_TRUE(version.ExitCode);
    EXPECT_EQ(*version.ExitCode, 0);
    EXPECT_NE(version.Output.find("quorvane 0."), std::string::npos);
}

TEST(CommandLine, RejectsBadValuesWithAnError)
{
    struct Case
    {
        std::vector<std::string> Args;
    };
    const Case cases[] = {
        {{"--mode", "arcade"}},   // unknown mode
        {{"--level", "9011"}},    // past the last level
        {{"--frames", "-3"}},     // negative frame count
        {{"--fixed-dt", "2"}},    // absurd frame time
        {{"--no-such-option"}},
        {{"--scene", "../Main"}}, // scenes are named, not pathed
        {{"--scene", ""}},
        {{"--width", "10"}},      // too small to show anything
        {{"--host", "android"}},  // no such host
        {{"--channel", "Nokia"}}, // no such channel
        {{"--runs", "0"}},
        {{"--reward-delay", "-1"}},
    };
    for (const Case& c : cases)
    {
        auto r = ParseCommandLine(c.Args);
        ASSERT_TRUE(r.ExitCode) << c.Args[0];
        EXPECT_NE(*r.ExitCode, 0) << c.Args[0];
        EXPECT_FALSE(r.Output.empty()) << c.Args[0];
    }
}
} // namespace
