/*
 * Keeps one ready-made line in a static buffer and writes it to standard error when a fatal signal
 * arrives, then passes the signal on to the handler that was there before. Arm formats the line
 * and, the first time, installs OnCrash; Disarm empties the line and puts the earlier handlers
 * back. These share file-wide statics, since a signal handler is given nothing but the signal's
 * number.
 */
#include "app/ReplayCrashNote.h"

#include <csignal>
#include <cstring>
#include <fmt/format.h>
#include <iterator>
#include <unistd.h>

namespace App
{
namespace
{
constexpr int CrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
char s_Line[4096] = {};
std::size_t s_Length = 0;
using Handler = void (*)(int);
Handler s_Previous[std::size(CrashSignals)] = {};
bool s_Armed = false;

void OnCrash(int signal)
{
    if (s_Length > 0)
    {
        const ssize_t written = write(STDERR_FILENO, s_Line, s_Length);
        (void)written;
    }
    // Then what would have happened without the note: the handler before it, or the default action
    // (the core dump, the exit status).
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
    {
        if (CrashSignals[i] == signal && s_Previous[i] != SIG_DFL && s_Previous[i] != SIG_IGN &&
            s_Previous[i] != SIG_ERR && s_Previous[i] != nullptr)
        {
            // Put back before the raise, or the signal would only reach OnCrash again.
            std::signal(signal, s_Previous[i]);
            std::raise(signal);
            return;
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

void ReplayCrashNote::Arm(const std::filesystem::path& replay)
{
    const std::string line =
        fmt::format("Quorvane crashed; the replay of this run is {0}\n", replay.string());
    // One byte is kept for the terminator, so a longer line is cut to 4095 bytes.
    const std::size_t length = std::min(line.size(), sizeof(s_Line) - 1);
    std::memcpy(s_Line, line.data(), length);
    s_Line[length] = '\0';
    s_Length = length;
    // A second Arm only replaces the line: saving the handlers again would store OnCrash as its
    // own predecessor.
    if (s_Armed)
    {
        return;
    }
    s_Armed = true;
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
    {
        s_Previous[i] = std::signal(CrashSignals[i], OnCrash);
    }
}

void ReplayCrashNote::Disarm()
{
    s_Length = 0;
    s_Line[0] = '\0';
    if (!s_Armed)
    {
        return;
    }
    s_Armed = false;
    // Whatever handled them before (the default, a debugger's or a sanitizer's).
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
    {
        std::signal(CrashSignals[i], s_Previous[i] == SIG_ERR ? SIG_DFL : s_Previous[i]);
    }
}

const char* ReplayCrashNote::Line()
{
    return s_Line;
}
} // namespace App
