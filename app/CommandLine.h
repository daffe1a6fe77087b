#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptedInput.h"

namespace App
{
// What the player or a test asked for on the command line.
struct LaunchOptions
{
    bool Headless = false;
    bool Autoplay = false;
    std::optional<std::int64_t> Frames;   // run this many frames, then quit
    double FixedDt = 1.0 / 60.0;          // headless frame time in seconds
    bool FixedDtGiven = false;            // --fixed-dt was given: windowed runs use it too
    std::uint64_t Seed = 1;
    std::string DataDir;                  // empty: the user's data folder
    std::string IfLocked = "play";        // another game holds the data folder: "play" without saving, or "quit"
    std::string ContentDir;               // empty: the content folder of the build
    std::string Mode;                     // "level", "survival" or empty (start from the menu)
    int Level = 9001;
    std::string SummaryJson;
    std::string StatsJson;
    std::string Screenshot;
    bool Fullscreen = false;
    bool VSync = true;
    int Width = 1280;                     // window size in screen pixels
    int Height = 720;
    std::string Scene;                    // a sandbox scene by name ("Sandbox"), empty for the game
    std::vector<ScriptedPress> Presses;   // --press: keys pressed at given game seconds
    std::string LogLevel = "warning";     // the console's lowest level; the log file gets every line
    std::string LogFile;                  // empty: quorvane.log in the data folder
    std::string Language;                 // empty: the stored choice, else the system's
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
