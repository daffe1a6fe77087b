#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "game/entry/GameVersion.h"

namespace App
{
ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    LaunchOptions& o = result.Options;

    CLI::App cli{"Quorvane - a mech fighter in a city of monsters", "quorvane"};
    cli.set_version_flag("--version", std::string("quorvane ") + std::string(Quorvane::GameVersion()));
    cli.add_flag("--headless", o.Headless, "Run without a window (tests, demos, servers)");
    cli.add_flag("--autoplay", o.Autoplay, "Let the autopilot play (without --mode from the menu; headless, one run and back to the menu)");
    cli.add_option("--frames", o.Frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    CLI::Option* fixedDt =
        cli.add_option("--fixed-dt", o.FixedDt, "Frame time in seconds (headless default 1/60; windowed runs use the clock unless given)")
            ->check(CLI::Range(0.001, 0.5));
    cli.add_option("--seed", o.Seed, "Seed of the random source");
    cli.add_option("--data-dir", o.DataDir, "Folder for settings and progress");
    cli.add_option("--content-dir", o.ContentDir, "Folder holding Assets/GameMain")->check(CLI::ExistingDirectory);
    cli.add_option("--mode", o.Mode, "Go straight into a run: level or survival (headless, the run ends when it is won or lost)")
        ->check(CLI::IsMember({"level", "survival"}));
    cli.add_option("--level", o.Level, "Level id of a level run")->check(CLI::Range(9001, 9010));
    cli.add_option("--summary-json", o.SummaryJson, "Write a summary of the run to this file (mode, level, outcome, gameSeconds, kills, coins, playerHp, frames, waves)");
    cli.add_option("--stats-json", o.StatsJson, "Write frame statistics to this file");
    cli.add_option("--screenshot", o.Screenshot, "Save a screenshot after the last frame");
    cli.add_flag("--fullscreen", o.Fullscreen, "Start in full screen (F11 toggles)");
    bool noVSync = false;
    cli.add_flag("--no-vsync", noVSync, "Do not wait for the display's refresh (frames are still paced at 60 fps)");
    cli.add_option("--width", o.Width, "Window width in pixels")->check(CLI::Range(160, 16384));
    cli.add_option("--height", o.Height, "Window height in pixels")->check(CLI::Range(90, 16384));
    cli.add_option("--scene", o.Scene, "Show a sandbox scene of Assets/GameMain/Scenes (\"Sandbox\") instead of the game")
        ->check([](const std::string& name) {
            const bool plain = !name.empty() && name.find_first_of("/\\.") == std::string::npos;
            return plain ? std::string() : std::string("a scene name without folders or dots");
        });

    cli.add_option("--host", o.Host, "The host application: jvm (the Java host in-process), desktop (default) or none")
        ->check(CLI::IsMember({"jvm", "desktop", "none"}));
    cli.add_option("--app-type", o.AppType, "The app type the desktop host answers (0: the free build, -1: overseas)");
    cli.add_option("--channel", o.Channel, "The operating channel of the build (Hw, Oppo, Vivo, ...)")
        ->check(CLI::IsMember({"Hw", "HwOverseas", "Oppo", "Vivo", "Google", "Toutiao", "Xm", "Mz", "HwQg", "OppoQg",
                               "VivoQg", "Qq", "Wx", "Bilibili", "Zfb", "BdQg", "TtoQg", "W4399"}));
    cli.add_option("--reward-delay", o.RewardDelay, "Headless: game seconds until a rewarded video answers")
        ->check(CLI::Range(0.0, 600.0));
    cli.add_option("--runs", o.Runs, "With --autoplay: play this many runs from the menu")->check(CLI::PositiveNumber);

    std::string pressScript;
    cli.add_option("--press", pressScript,
                   "Press keys at game seconds, as a player would: \"Q@8,W@10-14\" taps Q at 8 s and holds W from 10 to 14 s")
        ->check([](const std::string& script) {
            std::vector<ScriptedPress> presses;
            std::string error;
            return ScriptedInput::Parse(script, presses, error) ? std::string() : error;
        });

    // CLI11 wants argv order without the program name, reversed.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    std::ostringstream out;
    try
    {
        cli.parse(reversed);
    }
    catch (const CLI::ParseError& e)
    {
        std::ostringstream err;
        result.ExitCode = cli.exit(e, out, err);
        result.Output = out.str() + err.str();
    }
    o.FixedDtGiven = fixedDt->count() > 0;
    o.VSync = !noVSync;
    if (!result.ExitCode && !pressScript.empty())
    {
        std::string error;
        ScriptedInput::Parse(pressScript, o.Presses, error);
    }
    return result;
}
} // namespace App
