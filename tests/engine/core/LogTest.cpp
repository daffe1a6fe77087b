/*
 * Checks the process-wide log through its three outlets: the console on stderr, a rotating file
 * and an in-memory capture. The log is global state, so tests that open a file or change the
 * console level do it inside a scope object that restores the level, closes the file and deletes
 * its folder. The usual path is to open the file, write lines, close it and then compare what each
 * outlet received. The last two tests cover a failed open and the parsing of level names.
 */
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Reads the whole file through its stream buffer. A file that can't be opened gives an empty
// string, so the searches that follow fail rather than crash.
std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Leaves the process log as the other tests expect it.
struct LogFileScope
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    fs::path Folder = fs::temp_directory_path() / ("quorvane-log-test-" + std::to_string(::getpid()));
    // Read when the scope is constructed, so the scope has to come before the test's own
    // SetConsoleLevel call to remember the earlier level.
    Engine::LogLevel Level = Engine::Log::ConsoleLevel();

    LogFileScope()
    {
        // Clears what an earlier run with the same process id may have left, since old rotated
        // files would upset the checks for which files exist.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    // Also runs when an ASSERT leaves the test early. The file is closed before its folder is
    // deleted.
    ~LogFileScope()
    {
        Engine::Log::CloseFile();
        Engine::Log::SetConsoleLevel(Level);
        fs::remove_all(Folder);
    }
};

TEST(Log, TheConsoleShowsWarningsAndErrorsByDefaultWhileTheFileAndTheCaptureGetEveryLine)
{
    LogFileScope scope;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    std::string error;
    // The limit of 1 << 20 bytes, one mebibyte, is far above these few lines, so no rotation can
    // move a line out of game.log.
    ASSERT_TRUE(Engine::Log::OpenFile((scope.Folder / "game.log").string(), 1 << 20, 2, error)) << error;
    Engine::LogCapture capture;
    ::testing::internal::CaptureStderr();
    Engine::Log::Trace("a trace line");
    Engine::Log::Debug("a debug line");
    Engine::Log::Info("Steel");
    Engine::Log::Warning("a warning line");
    Engine::Log::Error("an error line");
    // The text brings its own bracketed time, and the file still puts the level in front: [info] [
    // 1.00s] a progress line.
    Engine::Log::WriteFileOnly(Engine::LogLevel::Info, "[  1.00s] a progress line");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // Closed before reading, so that no line is still waiting in a buffer when the file is
    // searched.
    Engine::Log::CloseFile();

    EXPECT_EQ(console.find("Steel"), std::string::npos) << console;
    EXPECT_EQ(console.find("debug line"), std::string::npos) << console;
    EXPECT_NE(console.find("a warning line"), std::string::npos) << console;
    EXPECT_NE(console.find("an error line"), std::string::npos) << console;

    const std::string file = ReadAll(scope.Folder / "game.log");
    for (const char* line :
         {"[trace] a trace line", "[debug] a debug line", "[info] Steel", "[warning] a warning line",
          "[error] an error line", "[info] [  1.00s] a progress line"})
    {
        EXPECT_NE(file.find(line), std::string::npos) << line << " is missing from:\n" << file;
    }
    EXPECT_EQ(capture.Count(Engine::LogLevel::Info, "Steel"), 1);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Trace, "a trace line"), 1);
    EXPECT_EQ(capture.Lines().size(), 5u); // the file-only line is not a log message of the game
}

TEST(Log, ALowerConsoleLevelShowsInfoLines)
{
    LogFileScope scope;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
    ::testing::internal::CaptureStderr();
    Engine::Log::Info("an info line");
    Engine::Log::Debug("a debug line");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("an info line"), std::string::npos);
    EXPECT_EQ(console.find("a debug line"), std::string::npos);
}

TEST(Log, TheFileRotatesAtItsSizeAndKeepsOnlyTheGivenNumberOfOldFiles)
{
    LogFileScope scope;
    std::string error;
    ASSERT_TRUE(Engine::Log::OpenFile((scope.Folder / "game.log").string(), 4096, 2, error)) << error;
    // 200 lines of at least 200 characters make 40000 bytes or more, which is over nine files of
    // 4096. That is well past the three that may remain, so old files really have to be dropped.
    const std::string text(200, 'x');
    for (int i = 0; i < 200; ++i)
    {
        Engine::Log::Trace(text);
    }
    Engine::Log::CloseFile();
    EXPECT_TRUE(fs::exists(scope.Folder / "game.log"));
    EXPECT_TRUE(fs::exists(scope.Folder / "game.1.log"));
    EXPECT_TRUE(fs::exists(scope.Folder / "game.2.log"));
    EXPECT_FALSE(fs::exists(scope.Folder / "game.3.log"));
    for (const char* name : {"game.log", "game.1.log", "game.2.log"})
    {
        // The 512 bytes of slack leave room for one line of 200 characters and its prefix to cross
        // the limit.
        EXPECT_LE(fs::file_size(scope.Folder / name), 4096u + 512u) << name;
    }
}

TEST(Log, AFileThatCanNotBeOpenedSaysWhy)
{
    std::string error;
    // Linux lets nobody create folders under /proc, not even root, so this open fails whatever
    // rights the tests run with.
    EXPECT_FALSE(Engine::Log::OpenFile("/proc/quorvane-no-such-folder/game.log", 4096, 1, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Engine::Log::FilePath().empty());
}

TEST(Log, LevelNamesAreTheCommandLineWords)
{
    const std::pair<const char*, Engine::LogLevel> cases[] = {{"trace", Engine::LogLevel::Trace},
                                                              {"debug", Engine::LogLevel::Debug},
                                                              {"info", Engine::LogLevel::Info},
                                                              {"warning", Engine::LogLevel::Warning},
                                                              {"error", Engine::LogLevel::Error}};
    for (const auto& [name, expected] : cases)
    {
        // For the first four words this start value differs from the expected one, so a match
        // shows that the level was written.
        Engine::LogLevel level = Engine::LogLevel::Error;
        EXPECT_TRUE(Engine::Log::ParseLevel(name, level)) << name;
        EXPECT_EQ(level, expected) << name;
    }
    Engine::LogLevel level = Engine::LogLevel::Info;
    // Names match exactly, with case and without short forms, and a refused name leaves the level
    // as it was.
    EXPECT_FALSE(Engine::Log::ParseLevel("Warning", level));
    EXPECT_FALSE(Engine::Log::ParseLevel("warn", level));
    EXPECT_EQ(level, Engine::LogLevel::Info);
}
} // namespace
