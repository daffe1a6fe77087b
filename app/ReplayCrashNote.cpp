#include "app/ReplayCrashNote.h"

#include <csignal>
#include <cstring>
#include <fmt/format.h>
#include <unistd.h>

namespace App
{
namespace
{
constexpr int CrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
char s_Line[4096] = {};
std::size_t s_Length = 0;

void OnCrash(int signal)
{
    if (s_Length > 0)
    {
        const ssize_t written = write(STDERR_FILENO, s_Line, s_Length);
        (void)written;
    }
    // The default action (the core dump, the exit status) as if nothing had been in the way.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

void ReplayCrashNote::Arm(const std::filesystem::path& replay)
{
    const std::string line =
        fmt::format("Quorvane crashed; the replay of this run is {0}\n", replay.string());
    const std::size_t length = std::min(line.size(), sizeof(s_Line) - 1);
    std::memcpy(s_Line, line.data(), length);
    s_Line[length] = '\0';
    s_Length = length;
    for (int signal : CrashSignals)
    {
        std::signal(signal, OnCrash);
    }
}

void ReplayCrashNote::Disarm()
{
    s_Length = 0;
    s_Line[0] = '\0';
    for (int signal : CrashSignals)
    {
        std::signal(signal, SIG_DFL);
    }
}

const char* ReplayCrashNote::Line()
{
    return s_Line;
}
} // namespace App
