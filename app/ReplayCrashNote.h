#pragma once

#include <filesystem>

namespace App
{
// Names the run's replay in the last line a crashing game writes (SIGSEGV, SIGABRT, SIGFPE, SIGILL,
// SIGBUS; an uncaught exception ends in SIGABRT), so a report can carry it. The line is made when
// armed: a signal handler may only write it out. A static utility: one per process, as the signals.
class ReplayCrashNote
{
  public:
    static void Arm(const std::filesystem::path& replay);
    // The replay is gone or finished with: a crash from now on names none.
    static void Disarm();
    // What the line says, for tests.
    static const char* Line();
};
} // namespace App
