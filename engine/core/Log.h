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
    Trace,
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

    static void Trace(std::string_view text) { Write(LogLevel::Trace, text); }
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args> static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Debug(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }

    // Console lines below this level are left out (default: Warning); the log file and the capturing
    // sink of tests get every line whatever the console shows.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Console output on or off (the file and the capturing sink are not affected).
    static void SetConsoleEnabled(bool enabled);

    // Every line from now on also goes to this file, rotated at `maxBytes` into `keptFiles` older
    // ones (name.1.log, name.2.log, ...). False, with `error`, when it can not be opened.
    static bool OpenFile(const std::string& path, std::size_t maxBytes, std::size_t keptFiles,
                         std::string& error);
    static void CloseFile();
    static std::string FilePath();
    // A line for the file only: what the runner prints to the console itself (its progress lines).
    static void WriteFileOnly(LogLevel level, std::string_view text);

    // "trace", "debug", "info", "warning" or "error".
    static bool ParseLevel(std::string_view name, LogLevel& level);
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
