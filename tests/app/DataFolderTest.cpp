/*
 * Checks which folder a game keeps its data in, who may read it and what happens when two games
 * want the same one. The first tests call App::DataFolder directly; the last ones play a whole
 * headless game through RunShell, which parses arguments as the real program would and collects
 * the log for Said to search. The other game is a SettingManager in the test itself that holds the
 * folder's lock, so both sides live in one process. Locks and throwaway folders go with the
 * objects that own them, which is why scopes matter here.
 */
#include "app/DataFolder.h"

#include "app/CommandLine.h"
#include "app/GameShell.h"
#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Returns an existing, empty folder. A test that needs a missing one adds a further name to it.
fs::path FreshFolder(const std::string& name)
{
    fs::path folder =
        fs::temp_directory_path() / ("quorvane-datafolder-tests-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Uses lstat, so a link would be judged itself and not its target. The mask keeps the nine
// permission bits and drops the file type. A path that is not there leaves info zeroed and gives
// 0, which no test expects.
unsigned Mode(const fs::path& path)
{
    struct stat info
    {
    };
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(DataFolder, AHeadlessRunWithoutAFolderGetsAPrivateOneOfItsOwnThatGoesWithIt)
{
    std::string error;
    fs::path path;
    {
        App::DataFolder first = App::DataFolder::Resolve("", true, error);
        App::DataFolder second = App::DataFolder::Resolve("", true, error);
        ASSERT_FALSE(first.Empty()) << error;
        EXPECT_TRUE(first.IsThrowaway());
        EXPECT_NE(first.Path(), second.Path()); // two headless runs share nothing
        EXPECT_TRUE(first.Path().filename().string().starts_with("quorvane-headless-"));
        EXPECT_EQ(Mode(first.Path()), 0700u);
        // Copied out because both objects, and their folders with them, are gone after this block.
        path = first.Path();
        // A file inside makes sure that the folder is removed with its contents, not only when it
        // is empty.
        std::ofstream(path / "settings.json") << "{}";
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(DataFolder, AGivenFolderIsUsedAsItIsAndKept)
{
    // Only the parent exists, so the folder also has to be created. It is kept although the run is
    // headless, because it was named.
    const fs::path folder = FreshFolder("given") / "data";
    std::string error;
    {
        App::DataFolder data = App::DataFolder::Resolve(folder.string(), true, error);
        EXPECT_EQ(data.Path(), folder);
        EXPECT_FALSE(data.IsThrowaway());
    }
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(DataFolder, AFallbackFolderInTheSharedTemporaryFolderMustBeARealFolderOfTheUsersOwn)
{
    const fs::path root = FreshFolder("private");
    struct Case
    {
        const char* Name;
        // Puts the path into its starting state before MakePrivate sees it.
        std::function<void(const fs::path&)> Before;
        bool Accepted;
    };
    // A missing folder is made and one open to others is narrowed from 0777 to 0700. A link or a
    // plain file is refused, since data written there would land elsewhere or nowhere.
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, true},
        {"open to others",
         [](const fs::path& p)
         {
             // The mode of a new folder is cut by the process's umask (0777 becomes 0755 under
             // 022), so the wide mode has to be set by a separate chmod.
             fs::create_directory(p);
             ::chmod(p.c_str(), 0777);
         },
         true},
        {"a link to elsewhere", [&root](const fs::path& p) { fs::create_directory_symlink(root, p); }, false},
        {"a file", [](const fs::path& p) { std::ofstream(p) << "x"; }, false},
    };
    for (const Case& c : cases)
    {
        const fs::path folder = root / c.Name;
        c.Before(folder);
        std::string error;
        EXPECT_EQ(App::DataFolder::MakePrivate(folder, error), c.Accepted) << c.Name << ": " << error;
        if (c.Accepted)
        {
            EXPECT_EQ(Mode(folder), 0700u) << c.Name;
        }
        else
        {
            EXPECT_NE(error.find(folder.string()), std::string::npos) << c.Name;
        }
    }
}

struct ShellRun
{
    // Stays -1 until the shell has returned, so it cannot pass for the 0 or 1 that the tests
    // expect.
    int Code = -1;
    std::vector<Engine::LogLine> Log;
};

// The log capture starts before the shell is built and is read after the inner block has destroyed
// it, so lines from the start and from the shutdown are both in the result. Standard output is
// swallowed to keep the test's own output readable.
ShellRun RunShell(std::vector<std::string> args)
{
    auto parsed = App::ParseCommandLine(args);
    EXPECT_FALSE(parsed.ExitCode) << parsed.Output;
    ShellRun run;
    Engine::LogCapture log;
    ::testing::internal::CaptureStdout();
    {
        App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
        run.Code = shell.Run();
    }
    ::testing::internal::GetCapturedStdout();
    run.Log = log.Lines();
    return run;
}

// Counts error lines only: the same text logged at another level is not found.
bool Said(const ShellRun& run, const std::string& text)
{
    for (const Engine::LogLine& line : run.Log)
    {
        if (line.Level == Engine::LogLevel::Error && line.Text.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

TEST(GameShellDataFolder, ASecondGameOnAHeldFolderSaysSoAndPlaysWithoutSavingOrQuitsWhenAsked)
{
    const fs::path folder = FreshFolder("held");
    // Holds the lock until the end of the test, so both shells below find the folder taken.
    Framework::SettingManager firstGame(folder);
    ASSERT_EQ(firstGame.LockFolder(), Framework::SettingManager::LockResult::Locked);

    const ShellRun plays = RunShell({"--headless", "--frames", "120", "--data-dir", folder.string()});
    EXPECT_EQ(plays.Code, 0);
    // The process named in the message is this test itself, as it is the one holding the lock.
    EXPECT_TRUE(Said(plays, "Another Quorvane (process " + std::to_string(::getpid()) +
                                ") is using the data folder " + folder.string() +
                                ": this game runs without saving its progress"));
    // The launch procedure saves its language on a first start; not this time.
    EXPECT_FALSE(fs::exists(folder / "settings.json"));

    const ShellRun quits =
        RunShell({"--headless", "--frames", "120", "--data-dir", folder.string(), "--if-locked", "quit"});
    EXPECT_EQ(quits.Code, 1);
    EXPECT_TRUE(
        Said(quits, "is using the data folder " + folder.string() + "; quitting (--if-locked quit)."));
}

TEST(GameShellDataFolder, TheGameHoldsItsFolderWhileItRunsAndSavesWhenItEnds)
{
    const fs::path folder = FreshFolder("own");
    const ShellRun run = RunShell({"--headless", "--frames", "120", "--data-dir", folder.string()});
    EXPECT_EQ(run.Code, 0);
    EXPECT_TRUE(fs::exists(folder / "settings.json"));
    // Let go at the end.
    Framework::SettingManager next(folder);
    // A second manager can get the lock only if the finished shell has let go of it.
    EXPECT_EQ(next.LockFolder(), Framework::SettingManager::LockResult::Locked);
}
} // namespace
