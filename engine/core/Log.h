#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error,
};

// The process log, over spdlog. One line per message; texts use positional placeholders ({0}, {1}).
// Static because every layer logs and the log outlives every scene and service.
class Log
{
public:
    static void Write(LogLevel level, std::string_view text);

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }

    // Lines below this level are dropped (default: Info). Headless demos raise it to Warning.
    static void SetMinimumLevel(LogLevel level);
    // Console output on or off (the capturing sink of tests is not affected).
    static void SetConsoleEnabled(bool enabled);
};

struct LogLine
{
    LogLevel Level;
    std::string Text;
};

// Captures every log line written while it lives, for tests that assert on exact texts.
// Captures nest: each sees the lines written during its own life.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // How many lines of that level carry exactly this text.
    int Count(LogLevel level, std::string_view text) const;
    // Whether any line of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

    // Called by the log for every line.
    void Record(LogLevel level, std::string_view text);

private:
    mutable std::mutex m_Mutex;
    std::vector<LogLine> m_Lines;
};
} // namespace Engine
