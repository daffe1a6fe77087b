/*
 * Checks what ParseCommandLine makes of a list of arguments, given without the program's name. The
 * result holds the options, a text and an optional exit code: no code means that the game goes on
 * with the options, a code means that it stops there, with 0 for help and version and another
 * number for a refused line. Tests therefore look at the exit code first and at the options or the
 * text after that.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace
{
using App::ParseCommandLine;

TEST(CommandLine, DefaultsStartFromTheMenuWithSeedOne)
{
    auto r = ParseCommandLine({});
    // ExitCode is an optional, so this asks whether there is a code at all; a code of 0 would fail
    // here too.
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
    // Frames is an optional as well, so a run without a frame limit differs from one with a
    // number. The ASSERT guards the dereference below.
    ASSERT_TRUE(r.Options.Frames);
    EXPECT_EQ(*r.Options.Frames, 600);
    EXPECT_EQ(r.Options.DataDir, "/tmp/q");
}

TEST(CommandLine, ReadsTheDesktopOptions)
{
    auto r = ParseCommandLine({"--scene", "Sandbox", "--frames", "120", "--screenshot", "/tmp/s.png",
                               "--stats-json", "/tmp/s.json", "--width", "1280", "--height", "720",
                               "--no-vsync", "--fullscreen"});
    ASSERT_FALSE(r.ExitCode) << r.Output;
    EXPECT_EQ(r.Options.Scene, "Sandbox");
    EXPECT_EQ(r.Options.Screenshot, "/tmp/s.png");
    EXPECT_EQ(r.Options.StatsJson, "/tmp/s.json");
    EXPECT_EQ(r.Options.Width, 1280);
    EXPECT_EQ(r.Options.Height, 720);
    EXPECT_FALSE(r.Options.VSync);
    EXPECT_TRUE(r.Options.Fullscreen);
    // FixedDt has a value even when the option is absent, so this flag is what tells a chosen
    // frame time from the default 1/60.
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
    // The -1 after --app-type has to be read as its value, not as the start of another option.
    auto r = ParseCommandLine({"--host", "jvm", "--app-type", "-1", "--channel", "Oppo", "--reward-delay",
                               "0.5", "--autoplay", "--runs", "3"});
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
    // Compares the name and the leading 0 alone, so a new minor version does not break the test.
    EXPECT_NE(version.Output.find("quorvane 0."), std::string::npos);
}

TEST(CommandLine, ALevelWithoutAModeIsALevelRun)
{
    auto r = ParseCommandLine({"--level", "9003"});
    ASSERT_FALSE(r.ExitCode) << r.Output;
    EXPECT_EQ(r.Options.Mode, "level");
    EXPECT_EQ(r.Options.Level, 9003);

    // A mode that is given wins: the level on its own would have made this "level".
    auto survival = ParseCommandLine({"--mode", "survival", "--level", "9003"});
    ASSERT_FALSE(survival.ExitCode) << survival.Output;
    EXPECT_EQ(survival.Options.Mode, "survival");

    // It is the level that brings in a mode; other options leave it empty, which means a start
    // from the menu.
    EXPECT_TRUE(ParseCommandLine({"--frames", "10"}).Options.Mode.empty());
}

TEST(CommandLine, RejectsBadValuesWithAShortClearError)
{
    struct Case
    {
        std::vector<std::string> Args;
        std::string Expected; // the start of the message
    };
    // The wording depends on which check fails first. For --frames, -3 is a whole number and fails
    // on the range, while --seed takes no sign at all and calls -1 no whole number. 9003.5 is
    // refused, not cut to 9003. The frame count of twenty nines is too large for 64 bits and still
    // has to come out as out of range.
    const Case cases[] = {
        {{"--mode", "arcade"}, "--mode: arcade"},                              // unknown mode
        {{"--level", "9011"}, "--level: 9011 is out of range (9001 to 9010)"}, // past the last level
        {{"--level", "abc"}, "--level: \"abc\" is not a whole number"},
        {{"--level", "9003.5"}, "--level: \"9003.5\" is not a whole number"},
        {{"--frames", "-3"}, "--frames: -3 is out of range (1 or more)"}, // negative frame count
        {{"--frames", "0"}, "--frames: 0 is out of range (1 or more)"},
        {{"--frames", "99999999999999999999"}, "--frames: 99999999999999999999 is out of range (1 or more)"},
        {{"--fixed-dt", "2"}, "--fixed-dt: 2 is out of range (0.001 to 0.5)"}, // absurd frame time
        {{"--fixed-dt", "fast"}, "--fixed-dt: \"fast\" is not a number"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number"},
        {{"--no-such-option"}, "The following argument was not expected: --no-such-option"},
        {{"--scene", "../Main"},
         "--scene: a scene name without folders or dots"}, // scenes are named, not pathed
        {{"--scene", ""}, "--scene: a scene name without folders or dots"},
        {{"--width", "10"}, "--width: 10 is out of range (160 to 16384)"}, // too small to show anything
        {{"--host", "android"}, "--host: android"},                        // no such host
        {{"--channel", "Nokia"}, "--channel: Nokia is not a channel of the build (see --help)"},
        {{"--app-type", "free"}, "--app-type: \"free\" is not a whole number"},
        {{"--runs", "0"}, "--runs: 0 is out of range (1 or more)"},
        {{"--runs", "two"}, "--runs: \"two\" is not a whole number"},
        {{"--reward-delay", "-1"}, "--reward-delay: -1 is out of range (0 to 600)"},
    };
    for (const Case& c : cases)
    {
        auto r = ParseCommandLine(c.Args);
        // The case of the unknown option has a single argument, so the second is read only when
        // there is one.
        const std::string what = c.Args[0] + " " + (c.Args.size() > 1 ? c.Args[1] : std::string());
        ASSERT_TRUE(r.ExitCode) << what;
        EXPECT_NE(*r.ExitCode, 0) << what;
        // Any further lines of the output are left out of the comparison. Without a line break,
        // find gives npos and substr keeps the whole text.
        const std::string firstLine = r.Output.substr(0, r.Output.find('\n'));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test: 0 on a match, npos otherwise.
        EXPECT_EQ(firstLine.rfind(c.Expected, 0), 0u) << what << ": " << r.Output;
        EXPECT_LT(firstLine.size(), 100u) << what << ": " << r.Output;
    }
}
TEST(CommandLine, RunsCountsTheAutopilotsRunsFromTheMenuAndMustBePositive)
{
    EXPECT_EQ(ParseCommandLine({}).Options.Runs, 1);
    auto r = ParseCommandLine({"--headless", "--autoplay", "--runs", "3"});
    ASSERT_FALSE(r.ExitCode) << r.Output;
    EXPECT_EQ(r.Options.Runs, 3);
    // Zero is the nearest value below the smallest one allowed, which is 1.
    auto bad = ParseCommandLine({"--runs", "0"});
    ASSERT_TRUE(bad.ExitCode);
    EXPECT_NE(*bad.ExitCode, 0);
}
} // namespace

namespace
{
TEST(CommandLine, ReadsTheLogAndLanguageOptionsAndRefusesOtherWords)
{
    auto defaults = App::ParseCommandLine({});
    EXPECT_EQ(defaults.Options.LogLevel, "warning");
    EXPECT_TRUE(defaults.Options.LogFile.empty());
    EXPECT_TRUE(defaults.Options.Language.empty());

    auto r =
        App::ParseCommandLine({"--log-level", "debug", "--log-file", "/tmp/q.log", "--language", "Korean"});
    ASSERT_FALSE(r.ExitCode) << r.Output;
    EXPECT_EQ(r.Options.LogLevel, "debug");
    EXPECT_EQ(r.Options.LogFile, "/tmp/q.log");
    EXPECT_EQ(r.Options.Language, "Korean");

    // The words are compared with their case: "korean" is refused although "Korean" was taken
    // above.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--log-level", "verbose"}, {"--language", "French"}, {"--language", "korean"}})
    {
        auto refused = App::ParseCommandLine(bad);
        ASSERT_TRUE(refused.ExitCode) << bad[1];
        EXPECT_NE(*refused.ExitCode, 0);
    }
    // LogFile stays empty by default, so the help text has to name the log file and its place.
    auto help = App::ParseCommandLine({"--help"});
    EXPECT_NE(help.Output.find("quorvane.log in the data folder"), std::string::npos);
}
} // namespace
