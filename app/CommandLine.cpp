/*
 * Declares every command line option to CLI11, parses the arguments once, and returns either
 * filled LaunchOptions or an exit code with the text to print. Each option is bound to a field of
 * the result, so a field keeps its default when its option is absent. Checks run during the parse
 * and refuse a bad value with a short message. What depends on whether an option was given, or on
 * several of them, is settled after the parse.
 */
#include "app/CommandLine.h"

#include "game/entry/GameVersion.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <sstream>

namespace App
{
namespace
{
// CLI11's own range checks print the type's whole range and call a word "not in range"; these say
// in a few words what is wrong with the value.
template <typename T> CLI::Validator WholeNumber(T low, T high)
{
    // An upper bound equal to the type's maximum is no real limit, so it is left out of the text:
    // 1 to max reads "1 or more", while 160 to 16384 is printed in full. The same text serves the
    // help and the messages.
    const std::string range = high == std::numeric_limits<T>::max() ? fmt::format("{0} or more", low)
                                                                    : fmt::format("{0} to {1}", low, high);
    return CLI::Validator(
        [low, high, range](std::string& text)
        {
            T value = 0;
            const char* end = text.data() + text.size();
            // from_chars skips no spaces, takes no leading plus, and stops at the first character
            // that does not fit, so a value is good only when ptr reaches the end: "12x" yields 12
            // but leaves ptr on the x.
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // Tested before the syntax errors, as a number too big for T also sets ec. For an int,
            // 99999999999 is thus called out of range and not "not a whole number".
            if (ec == std::errc::result_out_of_range)
            {
                return fmt::format("{0} is out of range ({1})", text, range);
            }
            if (text.empty() || ec != std::errc() || ptr != end)
            {
                return fmt::format("\"{0}\" is not a whole number", text);
            }
            // Catches numbers that fit T but break the option's own limits, such as a width of 100
            // where 160 is the least.
            if (value < low || value > high)
            {
                return fmt::format("{0} is out of range ({1})", text, range);
            }
            // CLI11 takes an empty string from a validator as success and anything else as the
            // error message.
            return std::string();
        },
        range);
}

// The counterpart of WholeNumber for seconds and other fractions; both bounds are inclusive, so
// 0.5 passes a range of 0.001 to 0.5.
CLI::Validator DecimalNumber(double low, double high)
{
    const std::string range = fmt::format("{0} to {1}", low, high);
    return CLI::Validator(
        [low, high, range](std::string& text)
        {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // from_chars also reads "inf" and "nan". The isfinite test is what stops nan, since
            // both comparisons below are false for it and would let it through.
            if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
            {
                return fmt::format("\"{0}\" is not a number", text);
            }
            if (value < low || value > high)
            {
                return fmt::format("{0} is out of range ({1})", text, range);
            }
            return std::string();
        },
        range);
}

// CLI11 keeps references to the fields of `o` and writes to them while parsing, so `o` must
// outlive the parse. Recording and replaying exclude each other: giving both is a parse error, in
// whichever order they come.
void AddReplayOptions(CLI::App& cli, LaunchOptions& o)
{
    CLI::Option* record =
        cli.add_option("--record", o.Record,
                       "Record the run's start and every input into this replay file (docs/REPLAYS.md)");
    cli.add_option(
           "--replay", o.Replay,
           "Play a recorded run back (headless or in a window) and check it plays the same; the recorded "
           "seed, mode, level, frame time and settings are used, in a data folder of its own")
        ->check(CLI::ExistingFile)
        ->excludes(record);
}
} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    // An alias, so that the options bound below write straight into the result. The caller has to
    // look at ExitCode before using Options, because a failed parse still returns this structure.
    LaunchOptions& o = result.Options;

    CLI::App cli{"Quorvane - a mech fighter in a city of monsters", "quorvane"};
    cli.set_version_flag("--version", std::string("quorvane ") + std::string(Quorvane::GameVersion()));
    cli.add_flag("--headless", o.Headless, "Run without a window (tests, demos, servers)");
    cli.add_flag(
        "--autoplay", o.Autoplay,
        "Let the autopilot play (without --mode from the menu; headless, one run and back to the menu)");
    cli.add_option("--runs", o.Runs,
                   "With --autoplay from the menu: play this many runs (the store is visited between them, "
                   "the host's "
                   "offers are taken)")
        ->check(WholeNumber<int>(1, std::numeric_limits<int>::max()));
    cli.add_option(
           "--frames", o.Frames,
           "Stop after this many frames (headless without it: a run ends when won or lost, the menu demo "
           "after a few seconds of the menu, and nothing lasts past 10 minutes of frame time)")
        ->check(WholeNumber<std::int64_t>(1, std::numeric_limits<std::int64_t>::max()));
    // The option is kept to ask after the parse whether it was given: a typed value equal to the
    // default could not be told from the default by looking at FixedDt.
    CLI::Option* fixedDt =
        cli.add_option(
               "--fixed-dt", o.FixedDt,
               "Frame time in seconds (headless default 1/60; windowed runs use the clock unless given)")
            ->check(DecimalNumber(0.001, 0.5));
    cli.add_option("--seed", o.Seed, "Seed of the random source")
        ->check(WholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--data-dir", o.DataDir,
                   "Folder for settings and progress (headless runs without it use a folder of their own)");
    // IsMember compares exactly, so "Quit" is refused; the same holds for the other word lists
    // here.
    cli.add_option("--if-locked", o.IfLocked,
                   "When another game uses the data folder: play (without saving) or quit")
        ->check(CLI::IsMember({"play", "quit"}));
    cli.add_option("--content-dir", o.ContentDir, "Folder holding Assets/GameMain")
        ->check(CLI::ExistingDirectory);
    cli.add_option(
           "--mode", o.Mode,
           "Go straight into a run: level or survival (headless, the run ends when it is won or lost)")
        ->check(CLI::IsMember({"level", "survival"}));
    // Kept for its count, as Level holds 9001 even when the option is absent. Only ids 9001 to
    // 9010 are accepted.
    CLI::Option* level = cli.add_option("--level", o.Level, "Level id of a level run (implies --mode level)")
                             ->check(WholeNumber(9001, 9010));
    cli.add_option("--summary-json", o.SummaryJson,
                   "Write a summary of the run to this file (mode, level, outcome, gameSeconds, kills, "
                   "civiliansHit, skyMonstersKilled, coins, playerHp, frames, waves)");
    cli.add_option("--stats-json", o.StatsJson, "Write frame statistics to this file");
    cli.add_option("--screenshot", o.Screenshot, "Save a screenshot after the last frame");
    cli.add_flag("--fullscreen", o.Fullscreen, "Start in full screen (F11 toggles)");
    // The flag is negative and the field positive, so it lands in this local and is inverted after
    // the parse. Like `pressScript`, it is bound by reference and must stay alive until then.
    bool noVSync = false;
    cli.add_flag("--gles", o.Gles, "Draw with OpenGL ES 3.0 as a phone does, instead of OpenGL 3.3");
    cli.add_flag("--no-vsync", noVSync,
                 "Do not wait for the display's refresh (frames are still paced at 60 fps)");
    cli.add_option("--width", o.Width, "Window width in pixels")->check(WholeNumber(160, 16384));
    cli.add_option("--height", o.Height, "Window height in pixels")->check(WholeNumber(90, 16384));
    cli.add_option("--scene", o.Scene,
                   "Show a sandbox scene of Assets/GameMain/Scenes (\"Sandbox\") instead of the game")
        ->check(
            [](const std::string& name)
            {
                // Refusing slashes, backslashes and dots keeps the name a single path component:
                // "Sandbox" passes, "../Sandbox" and "Sandbox.json" do not.
                const bool plain = !name.empty() && name.find_first_of("/\\.") == std::string::npos;
                return plain ? std::string() : std::string("a scene name without folders or dots");
            });

    cli.add_option("--host", o.Host,
                   "The host application: jvm (the Java host in-process), desktop (default) or none")
        ->check(CLI::IsMember({"jvm", "desktop", "none"}));
    // The range is the whole of int, so the check only refuses text that is no whole number or
    // does not fit.
    cli.add_option("--app-type", o.AppType,
                   "The app type the desktop host answers (0: the free build, -1: overseas)")
        ->check(WholeNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Static storage lets the validator's lambda use the table without a capture. A new channel
    // needs an entry here and a mention in the help text below, which is written out by hand.
    static constexpr std::string_view Channels[] = {"Hw", "HwOverseas", "Oppo", "Vivo",   "Google", "Toutiao",
                                                    "Xm", "Mz",         "HwQg", "OppoQg", "VivoQg", "Qq",
                                                    "Wx", "Bilibili",   "Zfb",  "BdQg",   "TtoQg",  "W4399"};
    cli.add_option("--channel", o.Channel,
                   "The operating channel of the build: Hw (default), HwOverseas, Oppo, Vivo, Google, "
                   "Toutiao, Xm, Mz, "
                   "HwQg, OppoQg, VivoQg, Qq, Wx, Bilibili, Zfb, BdQg, TtoQg or W4399")
        ->check(CLI::Validator(
            [](std::string& text)
            {
                // The comparison is exact, case included: "Oppo" is known, "oppo" is not.
                const bool known =
                    std::find(std::begin(Channels), std::end(Channels), text) != std::end(Channels);
                // The list is long: --help gives it rather than the message.
                return known ? std::string()
                             : fmt::format("{0} is not a channel of the build (see --help)", text);
            },
            "CHANNEL"));
    cli.add_option("--reward-delay", o.RewardDelay, "Headless: game seconds until a rewarded video answers")
        ->check(DecimalNumber(0.0, 600.0));
    AddReplayOptions(cli, o);
    cli.add_option(
           "--log-level", o.LogLevel,
           "Lowest level the console shows: trace, debug, info, warning or error (default warning; the "
           "runner's progress lines always show). Every line also goes to the log file, quorvane.log in "
           "the data folder (rotated at 5 MB, three kept)")
        ->check(CLI::IsMember({"trace", "debug", "info", "warning", "error"}));
    cli.add_option(
        "--log-file", o.LogFile,
        "Write the log file here instead (a headless run's own data folder, and its log, are removed at "
        "its end)");
    cli.add_option(
           "--language", o.Language,
           "Play in this language: ChineseSimplified, ChineseTraditional, English or Korean (default: the "
           "one chosen in the menu, else the system's)")
        ->check(CLI::IsMember({"ChineseSimplified", "ChineseTraditional", "English", "Korean"}));

    // Held as text because CLI11 has no conversion to ScriptedPress. The script is parsed twice:
    // in the check, so that a mistake is reported like that of any other option, and again at the
    // end to fill Presses.
    std::string pressScript;
    cli.add_option(
           "--press", pressScript,
           "Press keys at game seconds, as a player would: \"Q@8,W@10-14\" taps Q at 8 s and holds W from 10 "
           "to "
           "14 s; F1 help, F2 debug windows and F12 screenshot work headless too (the overlays show in "
           "screenshots); PadA, PadDpadUp, PadStart ... press the pad's buttons and PadOff pulls the pad out")
        ->check(
            [](const std::string& script)
            {
                // These presses are thrown away; only the error matters in the check.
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
        // CLI11 raises help and version as ParseError too. exit writes those to the first stream
        // and real errors to the second, and returns 0 for the former. An ExitCode of 0 therefore
        // still means "print Output and stop"; only an unset ExitCode means "run".
        std::ostringstream err;
        result.ExitCode = cli.exit(e, out, err);
        result.Output = out.str() + err.str();
    }
    o.FixedDtGiven = fixedDt->count() > 0;
    // --level 9003 alone becomes a level run, while --mode survival --level 9003 stays survival,
    // since a mode that was given is not overridden.
    if (level->count() > 0 && o.Mode.empty())
    {
        o.Mode = "level";
    }
    o.VSync = !noVSync;
    // Skipped when the parse ended early, as the script may then not have passed its check. When
    // it has, this second parse of the same text gives the same result, so its error is not looked
    // at.
    if (!result.ExitCode && !pressScript.empty())
    {
        std::string error;
        ScriptedInput::Parse(pressScript, o.Presses, error);
    }
    return result;
}
} // namespace App
