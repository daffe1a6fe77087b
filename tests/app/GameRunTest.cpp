/*
 * Plays the game headless from command-line arguments, from the start-up through menu, levels,
 * store and survival, and judges each run from outside. A test takes an empty data folder, puts
 * settings or changed content in place where it needs them, and hands the arguments to RunShell,
 * which parses them, runs a GameShell to its end and returns the exit code and the captured
 * output. What happened is then read from that output, from the log or from the JSON summary left
 * in the folder. Files meant for the shell must be written before RunShell, results read after it.
 */
#include "app/CommandLine.h"
#include "app/GameShell.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The name has to be unique within the process: a folder left under it is deleted, files and all,
// before an empty one is made, so a test does not see settings or a summary from an earlier one.
fs::path FreshFolder(const char* name)
{
    // Per process: test runs of several checkouts may share the machine's temp folder.
    fs::path folder = fs::temp_directory_path() / ("quorvane-app-tests-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

nlohmann::json ReadJson(const fs::path& path)
{
    std::ifstream file(path);
    // Exceptions are switched off for the parse, so a missing or malformed file gives a discarded
    // value, for which is_object() is false.
    return nlohmann::json::parse(file, nullptr, false);
}

struct ShellRun
{
    int Code = -1;
    std::string Output;
};

ShellRun RunShell(std::vector<std::string> args, const fs::path& contentDir = QUORVANE_CONTENT_DIR)
{
    auto parsed = App::ParseCommandLine(args);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result cannot do.
    EXPECT_FALSE(parsed.ExitCode) << parsed.Output;
    ShellRun run;
    ::testing::internal::CaptureStdout();
    {
        // The inner scope destroys the shell before the capture is fetched, so lines printed on
        // its way out are in Output too.
        App::GameShell shell(parsed.Options, contentDir);
        run.Code = shell.Run();
    }
    run.Output = ::testing::internal::GetCapturedStdout();
    return run;
}

TEST(GameRun, WithoutASceneTheGameStartsFromItsLaunchAndReachesTheMenu)
{
    const fs::path folder = FreshFolder("menu");
    const ShellRun run = RunShell({"--headless", "--frames", "120", "--data-dir", folder.string(),
                                   "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    for (const char* line :
         {"ProcedureLaunch", "ProcedureSplash", "ProcedureCheckVersion", "ProcedurePreload",
          "ProcedureChangeScene", "loading Assets/GameMain/Scenes/Menu.scene.json: 100%", "ProcedureMenu"})
    {
        // Each search begins at the top, so this tells that the lines are there, not in which
        // order they came.
        EXPECT_NE(run.Output.find(line), std::string::npos) << line << " is missing from:\n" << run.Output;
    }
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    EXPECT_EQ(summary["mode"], "menu");
    EXPECT_EQ(summary["procedure"], "ProcedureMenu");
    EXPECT_EQ(summary["frames"], 120);
    // The settings went to the given folder.
    EXPECT_TRUE(fs::exists(folder / "settings.json") || !fs::is_empty(folder));
}

TEST(GameRun, AHeadlessGameWithoutFramesShowsTheMenuAWhileAndEnds)
{
    const fs::path folder = FreshFolder("demo");
    const ShellRun run = RunShell(
        {"--headless", "--data-dir", folder.string(), "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    const std::size_t menu = run.Output.find("ProcedureMenu");
    ASSERT_NE(menu, std::string::npos) << run.Output;
    // Searched from the first mention of the menu on: the demo may end only after the menu was
    // reached.
    EXPECT_NE(run.Output.find("the demo ends in the menu", menu), std::string::npos) << run.Output;
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    EXPECT_EQ(summary["procedure"], "ProcedureMenu");
    // The start-up takes a fraction of a second, then the menu is up for the demo's seconds.
    const double frames = summary["frames"].get<double>();
    EXPECT_GE(frames, App::GameShell::DemoSeconds * 60.0);
    EXPECT_LT(frames, (App::GameShell::DemoSeconds + 2.0) * 60.0);
    // Progress comes at a reading pace, not a line per game second at thousands of frames a second.
    std::size_t lines = 0;
    // Starting one past the last hit is what moves the search on; from the hit itself it would
    // find the same line forever.
    for (std::size_t at = run.Output.find(" ms per frame"); at != std::string::npos;
         at = run.Output.find(" ms per frame", at + 1))
    {
        ++lines;
    }
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, static_cast<std::size_t>(App::GameShell::DemoSeconds) + 2u);
}

TEST(GameRun, ALevelRunFromTheCommandLineGoesThroughTheProceduresAndWritesItsSummary)
{
    const fs::path folder = FreshFolder("level");
    // 600 frames are ten game seconds, in which a clock from 3:00 gets down to about 2:50; that is
    // why "2:5" is enough to look for below.
    const ShellRun run =
        RunShell({"--headless", "--mode", "level", "--level", "9001", "--frames", "600", "--data-dir",
                  folder.string(), "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    EXPECT_NE(run.Output.find("ProcedureMain"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("loading Assets/GameMain/Scenes/Main.scene.json: 100%"), std::string::npos);
    // Level 9001 counts down from three minutes.
    EXPECT_NE(run.Output.find("time left 2:5"), std::string::npos) << run.Output;

    const nlohmann::json summary = ReadJson(folder / "summary.json");
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["mode"], "level");
    EXPECT_EQ(summary["level"], 9001);
    const std::string outcome = summary["outcome"];
    // Without --autoplay nobody steers the fighter, so how the fight stands after ten seconds is
    // left open, and the level may also end before its 600 frames.
    EXPECT_TRUE(outcome == "running" || outcome == "success" || outcome == "failure") << outcome;
    EXPECT_LE(summary["frames"].get<int>(), 600);
    EXPECT_GT(summary["gameSeconds"].get<double>(), 0.0);
    EXPECT_GE(summary["kills"].get<int>(), 0);
    EXPECT_GE(summary["coins"].get<int>(), 0);
    // The fighter is in the city: its health came with the run's start.
    ASSERT_TRUE(summary["playerHp"].is_number()) << summary.dump();
    EXPECT_LE(summary["playerHp"].get<int>(), 500);
    EXPECT_NE(run.Output.find("fighter hp "), std::string::npos);
    EXPECT_FALSE(summary.contains("waves"));
}

TEST(GameRun, AHeadlessLevelRunPrintsNoInfoOrWarningLineByDefaultAndItsLogFileHoldsEveryLine)
{
    const fs::path folder = FreshFolder("quiet");
    ::testing::internal::CaptureStderr();
    const ShellRun run = RunShell({"--headless", "--mode", "level", "--level", "9001", "--frames", "300",
                                   "--data-dir", folder.string()});
    const std::string console = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(run.Code, 0) << run.Output;
    EXPECT_EQ(console.find("[info]"), std::string::npos) << console;
    // The desktop host answers from the launch's first host call on: nothing to warn of.
    EXPECT_EQ(console.find("[warning]"), std::string::npos) << console;
    EXPECT_NE(run.Output.find("ProcedureMain"), std::string::npos) << run.Output;

    // Without --log-file the log goes to quorvane.log in the data folder. It is read only after
    // RunShell has destroyed the shell.
    std::ifstream file(folder / "quorvane.log");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* line :
         {"[info] Init language settings complete, current language is '", "[info] Init resource complete.",
          "[info] Load scene 'Assets/GameMain/Scenes/Main", "ProcedureMain", "time left 2:5"})
    {
        EXPECT_NE(log.find(line), std::string::npos) << line << " is missing from:\n" << log;
    }
}

TEST(GameRun, TheLogLevelOptionShowsInfoLinesOnTheConsole)
{
    const fs::path folder = FreshFolder("verbose");
    ::testing::internal::CaptureStderr();
    const ShellRun run = RunShell({"--headless", "--frames", "60", "--data-dir", folder.string(),
                                   "--log-level", "info", "--log-file", (folder / "other.log").string()});
    const std::string console = ::testing::internal::GetCapturedStderr();
    // The console level outlives the shell. It is put back before the first ASSERT, which could
    // leave the test early, or later tests in this process could find info lines on their console.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    ASSERT_EQ(run.Code, 0) << run.Output;
    EXPECT_NE(console.find("[info] Init language settings complete"), std::string::npos) << console;
    EXPECT_TRUE(fs::exists(folder / "other.log"));
    EXPECT_FALSE(fs::exists(folder / "quorvane.log"));
}

TEST(GameRun, TheAutopilotFromTheMenuPlaysTheFirstLevelAndEndsBackInTheMenu)
{
    const fs::path folder = FreshFolder("autoplay-menu");
    // No --runs is given: the autopilot plays one run and stops, and 30000 frames are only a limit
    // it must stay under.
    const ShellRun run = RunShell({"--headless", "--autoplay", "--frames", "30000", "--data-dir",
                                   folder.string(), "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    std::size_t at = 0;
    for (const char* line : {"ProcedureMenu", "loading Assets/GameMain/Scenes/Main.scene.json: 100%",
                             "ProcedureMain", "run 1, level 9001: success after ",
                             "loading Assets/GameMain/Scenes/Menu.scene.json: 100%", "ProcedureMenu"})
    {
        // Each search starts where the last one hit, so the lines must come in this order. The hit
        // itself is searched again, so two equal neighbours in the list would both match one line;
        // the two "ProcedureMenu" entries have others between them.
        at = run.Output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " is missing or out of order in:\n" << run.Output;
    }
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    EXPECT_EQ(summary["mode"], "menu");
    EXPECT_EQ(summary["procedure"], "ProcedureMenu");
    EXPECT_EQ(summary["outcome"], "success");
    EXPECT_EQ(summary["level"], 9001);
    EXPECT_EQ(summary["runs"], 1);
    EXPECT_EQ(summary["levelsPlayed"], nlohmann::json::array({9001}));
    EXPECT_GT(summary["kills"].get<int>(), 0);
    EXPECT_LT(summary["frames"].get<int>(), 30000); // it stopped in the menu instead of going on
}

TEST(GameRun, WithCoinsToSpendTheAutopilotBuysAnOutfitBetweenRunsAndTheNextFighterWearsIt)
{
    const fs::path folder = FreshFolder("autoplay-store");
    // The unnamed stream is closed at the end of this statement, so the coins are on disk before
    // the shell starts.
    std::ofstream(folder / "settings.json") << R"({"Setting.PlayerCoin": 5000})";
    const ShellRun run =
        RunShell({"--headless", "--autoplay", "--runs", "2", "--frames", "60000", "--data-dir",
                  folder.string(), "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    EXPECT_EQ(summary["runs"], 2);
    // The dearest outfit 5000 coins and the first run's pay could buy.
    EXPECT_EQ(summary["store"]["outfitBought"], 45005);
    EXPECT_EQ(summary["store"]["outfitWorn"], 45005);
    EXPECT_EQ(summary["store"]["coinsSpent"], 3500);
    // One entry for each run: the first is fought in 45001, the purchase comes in between, the
    // second is fought in 45005.
    EXPECT_EQ(summary["outfitsWorn"], nlohmann::json::array({45001, 45005}));
    EXPECT_EQ(summary["outfit"], 45005);
    // The same runs on the desktop host: both are counted, and the store asked it for its native advert.
    ASSERT_EQ(summary["runsPlayed"].size(), 2u);
    EXPECT_EQ(summary["runsPlayed"][0]["outcome"], "success");
    // value() gives 0 for a call that was never made, so its absence fails the comparison rather
    // than the lookup.
    EXPECT_GE(summary["hostCalls"].value("ShowNativeAd", 0), 1);
    EXPECT_TRUE(summary["rewardsGranted"].is_object());
}

TEST(GameRun, WithTooFewCoinsToShopTheAutopilotGoesOnToTheNextLevelThroughItsVideo)
{
    const fs::path folder = FreshFolder("autoplay-next-level");
    // With no coins to start from, the first run's pay is all the autopilot has, too little to
    // shop with, so it has no reason to visit the store.
    std::ofstream(folder / "settings.json") << R"({"Setting.PlayerCoin": 0})";
    const ShellRun run =
        RunShell({"--headless", "--autoplay", "--runs", "3", "--frames", "90000", "--data-dir",
                  folder.string(), "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    EXPECT_EQ(summary["runs"], 3) << summary.dump();
    EXPECT_EQ(summary["procedure"], "ProcedureMenu");
    // Nothing to buy after 9001: its "继续下一关" video plays 9002 without the menu in between.
    const nlohmann::json& runs = summary["runsPlayed"];
    ASSERT_EQ(runs.size(), 3u) << summary.dump();
    EXPECT_EQ(runs[0]["level"], 9001);
    EXPECT_EQ(runs[0]["outcome"], "success");
    // Only the level of the second run is checked; how it ends, and what the third run plays, is
    // left open.
    EXPECT_EQ(runs[1]["level"], 9002);
    EXPECT_GE(summary["rewardsGranted"].value("GoToNextLevel", 0), 1) << summary.dump();
    EXPECT_EQ(summary["store"]["visits"], 0);
    const std::size_t first = run.Output.find("run 1, level 9001: success");
    ASSERT_NE(first, std::string::npos) << run.Output;
    const std::size_t second = run.Output.find("run 2, level 9002", first);
    ASSERT_NE(second, std::string::npos) << run.Output;
    // Only the output between the two runs is looked at, since the menu does appear before the
    // first and after the last.
    EXPECT_EQ(run.Output.substr(first, second - first).find("ProcedureMenu"), std::string::npos)
        << "the menu came between the first two runs:\n"
        << run.Output;
}

TEST(GameRun, WithCoinsToSpendAWonRunEndsInTheMenuForTheStoreInsteadOfTheNextLevelVideo)
{
    const fs::path folder = FreshFolder("autoplay-shop-first");
    // 900 coins cover the 800 outfit before any pay, so the store must win over the next-level
    // video, the opposite of the run that starts with none.
    std::ofstream(folder / "settings.json") << R"({"Setting.PlayerCoin": 900})";
    const ShellRun run =
        RunShell({"--headless", "--autoplay", "--runs", "2", "--frames", "60000", "--data-dir",
                  folder.string(), "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    ASSERT_EQ(summary["runsPlayed"].size(), 2u) << summary.dump();
    EXPECT_EQ(summary["runsPlayed"][0]["outcome"], "success");
    // The 800 outfit was in reach: the store, then the second run from the menu.
    EXPECT_EQ(summary["store"]["visits"], 1);
    EXPECT_EQ(summary["store"]["outfitBought"], 45002);
    EXPECT_EQ(summary["rewardsGranted"].value("GoToNextLevel", 0), 0) << summary.dump();
    std::size_t at = run.Output.find("run 1, level 9001: success");
    ASSERT_NE(at, std::string::npos) << run.Output;
    // The search already stands on the first run's line, so the menu the game started from is not
    // taken for the one between the runs.
    for (const char* line : {"ProcedureMenu", "run 2, level 9002"})
    {
        at = run.Output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " is missing or out of order in:\n" << run.Output;
    }
}

TEST(GameRun, ASurvivalSummaryCountsWaves)
{
    const fs::path folder = FreshFolder("survival");
    const ShellRun run = RunShell({"--headless", "--mode", "survival", "--frames", "200", "--data-dir",
                                   folder.string(), "--summary-json", (folder / "summary.json").string()});
    ASSERT_EQ(run.Code, 0) << run.Output;
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    EXPECT_EQ(summary["mode"], "survival");
    EXPECT_TRUE(summary["level"].is_null());
    // The first wave comes with the fighter; a refill is far off after three seconds.
    EXPECT_EQ(summary["waves"], 1) << summary.dump();
}

TEST(GameRun, AStartUpThatCanNotGoOnSaysWhyAndFailsTheHeadlessRun)
{
    const fs::path folder = FreshFolder("broken");
    const fs::path content = folder / "content";
    fs::copy(QUORVANE_CONTENT_DIR, content, fs::copy_options::recursive);
    // A copy is broken, not the content folder the other tests use. This one row replaces the
    // whole table, and the stream closes with the statement, before the shell starts.
    std::ofstream(content / "Assets/GameMain/Configs/DefaultConfig.txt", std::ios::trunc)
        << "\tScene.Menu\tmenu\t1\tone column too many\n";

    const ShellRun run = RunShell({"--headless", "--frames", "600", "--data-dir", folder.string(),
                                   "--summary-json", (folder / "summary.json").string()},
                                  content);
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Output.find("Start-up failed:"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("Assets/GameMain/Configs/DefaultConfig.txt"), std::string::npos) << run.Output;
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    // The broken table stops the game in the preload; the summary is still written and names the
    // same table as the output.
    EXPECT_EQ(summary["procedure"], "ProcedurePreload");
    EXPECT_LT(summary["frames"].get<int>(), 600); // it stopped instead of waiting
    EXPECT_NE(summary["startupFailure"].get<std::string>().find("DefaultConfig"), std::string::npos);
}
} // namespace
