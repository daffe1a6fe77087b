/*
 * Sends each log line to the live captures, then the open file, then the console. One process-wide
 * state holds all three, and its mutex is held for the whole of a write, so threads can't
 * interleave and a file swap or the end of a capture waits for a write under way. The level
 * threshold and the on/off switch affect the console alone. Captures enter and leave the list in
 * their constructor and destructor, and guard their own lines with a second mutex, which a write
 * takes inside the first.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine
{
namespace
{
struct LogState
{
    std::mutex Mutex;
    std::vector<LogCapture*> Captures;
    std::shared_ptr<spdlog::logger> Console;
    std::shared_ptr<spdlog::logger> File;
    std::string FilePath;
    // These two are atomic because their setters and the level getter don't take the mutex.
    std::atomic<int> ConsoleLevel{static_cast<int>(LogLevel::Warning)};
    std::atomic<bool> ConsoleEnabled{true};
};

LogState& State()
{
    // Built on the first call, so a line logged during static initialisation still finds a
    // constructed state.
    static LogState s_State;
    return s_State;
}

// The check and creation take no lock here: the caller must hold the state's mutex, as Log::Write
// does.
spdlog::logger& Console()
{
    LogState& s = State();
    if (!s.Console)
    {
        // Not registered: spdlog's registry is for loggers found by name, and this one never is.
        s.Console = std::make_shared<spdlog::logger>("quorvane",
                                                     std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.Console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Write has already applied the console threshold, so the logger itself lets every level
        // through.
        s.Console->set_level(spdlog::level::trace);
    }
    return *s.Console;
}

spdlog::level::level_enum ToSpd(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Trace:
        return spdlog::level::trace;
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    // The mutex is not recursive, so nothing called from this function may log in turn; it would
    // deadlock.
    for (LogCapture* capture : s.Captures)
    {
        capture->Record(level, text);
    }
    if (s.File)
    {
        // The text goes in as an argument, not as the format, so braces in a message are printed
        // as they stand.
        s.File->log(ToSpd(level), "{}", text);
    }
    // Relies on LogLevel running from least to most severe: with the threshold at Warning (3),
    // Info (2) stops here and Error (4) goes on.
    if (static_cast<int>(level) < s.ConsoleLevel.load() || !s.ConsoleEnabled.load())
    {
        return;
    }
    Console().log(ToSpd(level), "{}", text);
}

void Log::SetConsoleLevel(LogLevel level)
{
    State().ConsoleLevel = static_cast<int>(level);
}

LogLevel Log::ConsoleLevel()
{
    return static_cast<LogLevel>(State().ConsoleLevel.load());
}

// The new logger is fully built before the lock is taken and the state touched, so when opening
// fails the previous file stays in use.
bool Log::OpenFile(const std::string& path, std::size_t maxBytes, std::size_t keptFiles, std::string& error)
{
    std::shared_ptr<spdlog::logger> file;
    try
    {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxBytes, keptFiles);
        file = std::make_shared<spdlog::logger>("quorvane-file", std::move(sink));
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        file->set_level(spdlog::level::trace);
        // A crash keeps what came before its last warning.
        file->flush_on(spdlog::level::warn);
    }
    catch (const spdlog::spdlog_ex& e)
    {
        error = e.what();
        return false;
    }
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    if (s.File)
    {
        s.File->flush();
    }
    s.File = std::move(file);
    s.FilePath = path;
    return true;
}

void Log::CloseFile()
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    if (s.File)
    {
        s.File->flush();
    }
    s.File.reset();
    s.FilePath.clear();
}

std::string Log::FilePath()
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    return s.FilePath;
}

void Log::WriteFileOnly(LogLevel level, std::string_view text)
{
    LogState& s = State();
    std::lock_guard lock(s.Mutex);
    if (s.File)
    {
        s.File->log(ToSpd(level), "{}", text);
    }
}

// Matches the whole name, case included; on false, `level` keeps the value it had.
bool Log::ParseLevel(std::string_view name, LogLevel& level)
{
    static constexpr std::pair<std::string_view, LogLevel> Names[] = {
        {"trace", LogLevel::Trace},     {"debug", LogLevel::Debug}, {"info", LogLevel::Info},
        {"warning", LogLevel::Warning}, {"error", LogLevel::Error},
    };
    for (const auto& [text, value] : Names)
    {
        if (text == name)
        {
            level = value;
            return true;
        }
    }
    return false;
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
    // Once this is done under the lock, no writer can still hold a pointer to this capture.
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
    return static_cast<int>(std::count_if(m_Lines.begin(), m_Lines.end(),
                                          [&](const LogLine& l)
                                          { return l.Level == level && l.Text == text; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(m_Mutex);
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&](const LogLine& l)
                       { return l.Level == level && l.Text.find(text) != std::string::npos; });
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

void LogCapture::Record(LogLevel level, std::string_view text)
{
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back({level, std::string(text)});
}
} // namespace Engine
