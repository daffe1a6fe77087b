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
    cli.add_flag("--autoplay", o.Autoplay, "Let the autopilot play");
    cli.add_option("--frames", o.Frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--fixed-dt", o.FixedDt, "Headless frame time in seconds")->check(CLI::Range(0.001, 0.5));
    cli.add_option("--seed", o.Seed, "Seed of the random source");
    cli.add_option("--data-dir", o.DataDir, "Folder for settings and progress");
    cli.add_option("--content-dir", o.ContentDir, "Folder holding Assets/GameMain")->check(CLI::ExistingDirectory);
    cli.add_option("--mode", o.Mode, "Go straight into a run: level or survival")
        ->check(CLI::IsMember({"level", "survival"}));
    cli.add_option("--level", o.Level, "Level id of a level run")->check(CLI::Range(9001, 9010));
    cli.add_option("--summary-json", o.SummaryJson, "Write a summary of the run to this file");
    cli.add_option("--stats-json", o.StatsJson, "Write frame statistics to this file");
    cli.add_option("--screenshot", o.Screenshot, "Save a screenshot after the last frame");
    cli.add_flag("--fullscreen", o.Fullscreen, "Start in full screen");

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
    return result;
}
} // namespace App
