/*
 * Sends each message to the registered LogCapture objects and then, if the level and the console
 * switch allow it, to a coloured spdlog logger on stderr. The shared state sits in one LogState,
 * whose mutex guards the capture list and the creation of the logger; the two filter settings are
 * atomics and change without the lock. Captures register and unregister under that same mutex, so
 * none can vanish while Write walks the list.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace Engine
{
namespace
{
struct LogState
{
    std::mutex Mutex;
    std::vector<LogCapture*> Captures;
    std::shared_ptr<spdlog::logger> Console;
    std::atomic<int> MinimumLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> ConsoleEnabled{true};
};

LogState& State()
{
    // Built on the first call, so logging also works from the constructors of other static
    // objects.
    static LogState s_State;
    return s_State;
}

// Call with the LogState mutex held, as Write does: the creation on first use has no lock of its
// own, and spdlog throws if the same logger name is registered twice.
spdlog::logger& Console()
{
    LogState& s = State();
    if (!s.Console)
    {
        s.Console = spdlog::stderr_color_mt("quorvane");
        s.Console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // The logger lets everything through because Write has already filtered by level.
        s.Console->set_level(spdlog::level::trace);
    }
    return *s.Console;
}

spdlog::level::level_enum ToSpd(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    // Captures come before the filter, so a test sees Debug lines even while the console shows
    // only Info and above.
    for (LogCapture* capture : s.Captures)
    {
        capture->Record(level, text);
    }
    if (static_cast<int>(level) < s.MinimumLevel.load() || !s.ConsoleEnabled.load())
    {
        return;
    }
    // The text is passed as an argument, not as the format, so braces in a message print as they
    // are.
    Console().log(ToSpd(level), "{}", text);
}

void Log::SetMinimumLevel(LogLevel level)
{
    State().MinimumLevel = static_cast<int>(level);
}

void Log::SetConsoleEnabled(bool enabled)
{
    State().ConsoleEnabled = enabled;
}

LogCapture::LogCapture()
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    s.Captures.push_back(this);
}

LogCapture::~LogCapture()
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    s.Captures.erase(std::remove(s.Captures.begin(), s.Captures.end(), this), s.Captures.end());
}

std::vector<LogLine> LogCapture::Lines() const
{
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

int LogCapture::Count(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const LogLine& l)
                                          { return l.Level == level && l.Text == text; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(m_Mutex);
    return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const LogLine& l)
                       { return l.Level == level && l.Text.find(text) != std::string::npos; });
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

// Write calls this with the log's mutex held, so logging from in here would deadlock. The
// capture's own mutex covers readers on other threads.
void LogCapture::Record(LogLevel level, std::string_view text)
{
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back({level, std::string(text)});
}
} // namespace Engine
