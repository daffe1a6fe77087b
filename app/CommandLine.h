#pragma once

#include "app/ScriptedInput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App
{
// What the player or a test asked for on the command line.
struct LaunchOptions
{
    bool Headless = false;
    bool Autoplay = false;
    int Runs = 1;                       // --autoplay from the menu: runs before a headless game ends
    std::optional<std::int64_t> Frames; // run this many frames, then quit
    double FixedDt = 1.0 / 60.0;        // headless frame time in seconds
    bool FixedDtGiven = false;          // --fixed-dt was given: windowed runs use it too
    std::uint64_t Seed = 1;
    std::string DataDir;           // empty: the user's data folder
    std::string IfLocked = "play"; // another game holds the data folder: "play" without saving, or "quit"
    std::string ContentDir;        // empty: the content folder of the build
    std::string Mode;              // "level", "survival" or empty (start from the menu)
    int Level = 9001;
    std::string SummaryJson;
    std::string StatsJson;
    std::string Screenshot;
    bool Fullscreen = false;
    bool VSync = true;
    bool Gles = false; // --gles: an OpenGL ES 3.0 context instead of 3.3 core
    int Width = 1280;  // window size in screen pixels
    int Height = 720;
    std::string Scene;                  // a sandbox scene by name ("Sandbox"), empty for the game
    std::vector<ScriptedPress> Presses; // --press: keys pressed at given game seconds
    std::string Host;                   // "jvm", "desktop" or "none"; empty: desktop
    int AppType = 0;                    // the desktop host's app type (0: the free build)
    std::string Channel = "Hw";         // the operating channel of the build
    double RewardDelay = 1.0;           // headless: game seconds until a video answers
    std::string Record; // --record: write the run's replay here (else the data folder's last run)
    std::string Replay; // --replay: play this replay back instead of live input
    std::string LogLevel = "warning"; // the console's lowest level; the log file gets every line
    std::string LogFile;              // empty: quorvane.log in the data folder
    std::string Language;             // empty: the stored choice, else the system's
};

// Result of parsing: either options to run with, or an exit code (help, version, a bad option).
struct ParseResult
{
    LaunchOptions Options;
    std::optional<int> ExitCode;
    std::string Output; // what --help, --version or an error prints
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

} // namespace App
