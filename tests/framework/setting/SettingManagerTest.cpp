/*
 * Tests the basic life of a settings store: values through save and load, defaults, removal,
 * corrupt files, failed and interrupted saves, and the choice of the data folder. Each test that
 * touches the disk works in its own temporary folder, and a second manager on that folder shows
 * what really reached the file. The crash test kills a child process between writing and renaming
 * and then examines the folder it left. The folder rules are tested with lookup functions in place
 * of the real environment.
 */
#include "framework/setting/SettingManager.h"

#include "engine/core/Log.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Framework::SettingManager;

// A fresh folder per test, removed afterwards.
class TemporaryFolder
{
  public:
    // The name joins suite, test and process id, so tests running in parallel processes do not
    // meet. It is cleared first, because an earlier run that was killed may have left a folder
    // under a process id now used again. Create it only inside a running test: outside one
    // current_test_info() returns null.
    TemporaryFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Path = fs::temp_directory_path() / ("quorvane-" + std::string(test->test_suite_name()) + "-" +
                                              test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(m_Path);
        fs::create_directories(m_Path);
    }
    ~TemporaryFolder() { fs::remove_all(m_Path); }
    const fs::path& Path() const { return m_Path; }

  private:
    fs::path m_Path;
};

// Reads in binary mode so that comparisons see the exact bytes. A file that can not be opened
// gives an empty string and no error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // The stream is a temporary object, so the file is flushed and closed at the end of this
    // statement and a manager may read it on the next line. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// The temporary files of saves that never finished.
std::vector<fs::path> Temporaries(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        // Matches by prefix, since the rest of the name differs from save to save; settings.json
        // itself and the corrupt copies do not match.
        if (entry.path().filename().string().starts_with("settings.json.tmp"))
        {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(SettingStore, ValuesSurviveASaveAndALoad)
{
    TemporaryFolder folder;
    {
        SettingManager settings(folder.Path());
        ASSERT_TRUE(settings.Load());
        settings.SetString("Setting.Language", "English");
        settings.SetFloat("Setting.MusicVolume", 0.3f);
        settings.SetBool("Setting.Level9002", true);
        settings.SetInt("Setting.PlayerCoin", 1250);
        settings.SetString("Setting.Name", "机甲");
        ASSERT_TRUE(settings.Save());
    }
    SettingManager settings(folder.Path());
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.Count(), 5);
    EXPECT_EQ(settings.GetString("Setting.Language"), "English");
    EXPECT_EQ(settings.GetFloat("Setting.MusicVolume", 1.0f), 0.3f);
    EXPECT_TRUE(settings.GetBool("Setting.Level9002"));
    EXPECT_EQ(settings.GetInt("Setting.PlayerCoin", 1000), 1250);
    EXPECT_EQ(settings.GetString("Setting.Name"), "机甲");
    // Looks at the text itself, because the getter alone would not show whether the number is
    // written in readable form. The key, the colon and the single space are part of the match.
    EXPECT_NE(ReadFile(settings.FilePath()).find("\"Setting.MusicVolume\": 0.3"), std::string::npos);
}

TEST(SettingStore, AbsentKeysGiveTheDefaultAndChangesStayInMemoryUntilSaved)
{
    TemporaryFolder folder;
    SettingManager settings(folder.Path());
    settings.Load();
    EXPECT_EQ(settings.GetInt("Setting.PlayerCoin", 1000), 1000);
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume", 0.3f), 0.3f);
    EXPECT_EQ(settings.GetString("Setting.Language"), "");

    settings.SetInt("Setting.PlayerCoin", 5);
    // A second manager sees only the file, so the missing key shows that setting a value did not
    // write it.
    SettingManager other(folder.Path());
    other.Load();
    EXPECT_FALSE(other.HasSetting("Setting.PlayerCoin"));
    EXPECT_FALSE(fs::exists(settings.FilePath()));
}

TEST(SettingStore, HandWrittenNumbersReadAsEitherNumberType)
{
    TemporaryFolder folder;
    WriteFile(folder.Path() / "settings.json", R"({"Volume": 1, "Coins": 1000.0, "Flag": "yes"})");
    SettingManager settings(folder.Path());
    ASSERT_TRUE(settings.Load());
    // The JSON integer 1 is read as a float and 1000.0 as an int, since someone editing the file
    // by hand will not think about number types. Text gets no such treatment, as the flag below
    // shows.
    EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 1.0f);
    EXPECT_EQ(settings.GetInt("Coins"), 1000);
    Engine::LogCapture log;
    EXPECT_TRUE(settings.GetBool("Flag", true));
    EXPECT_TRUE(settings.GetBool("Flag", true));
    // Named with its file, and once: a read every frame must not flood the log.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Setting 'Flag' in '" + settings.FilePath().string() +
                                                       "' is not a bool; the default is used."),
              1);
}

TEST(SettingStore, RemoveSettings)
{
    TemporaryFolder folder;
    SettingManager settings(folder.Path());
    settings.SetInt("A", 1);
    settings.SetInt("B", 2);
    EXPECT_TRUE(settings.RemoveSetting("A"));
    // The result tells whether the key was there, so removing it a second time gives false.
    EXPECT_FALSE(settings.RemoveSetting("A"));
    EXPECT_EQ(settings.Count(), 1);
    settings.RemoveAllSettings();
    EXPECT_EQ(settings.Count(), 0);
}

TEST(SettingStore, ACorruptFileIsSetAsideWithAnErrorAndTheStoreStartsEmpty)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "settings.json";
    WriteFile(file, "{\"Setting.PlayerCoin\": 12");
    // The number 1 is already taken, so the new corrupt file has to become corrupt-2. Reusing the
    // first name would destroy the older copy.
    WriteFile(folder.Path() / "settings.json.corrupt-1", "an older corrupt file");

    Engine::LogCapture log;
    SettingManager settings(folder.Path());
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.Count(), 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(folder.Path() / "settings.json.corrupt-2"), "{\"Setting.PlayerCoin\": 12");
    EXPECT_EQ(ReadFile(folder.Path() / "settings.json.corrupt-1"), "an older corrupt file");
    // An ASSERT, because the lines below index the first entry. One error must name both the
    // damaged file and where it went.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].Text.find(file.string()), std::string::npos);
    EXPECT_NE(log.Lines()[0].Text.find("settings.json.corrupt-2"), std::string::npos);

    // The game goes on from defaults and saves a fresh file.
    settings.SetInt("Setting.PlayerCoin", 1000);
    ASSERT_TRUE(settings.Save());
    SettingManager again(folder.Path());
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("Setting.PlayerCoin"), 1000);
}

TEST(SettingStore, AFileThatIsNotAnObjectCountsAsCorrupt)
{
    TemporaryFolder folder;
    // This is valid JSON, so the parser does not complain; the store itself must insist on an
    // object at the top, as it needs keys.
    WriteFile(folder.Path() / "settings.json", "[1, 2]");
    Engine::LogCapture log;
    SettingManager settings(folder.Path());
    EXPECT_FALSE(settings.Load());
    EXPECT_TRUE(fs::exists(folder.Path() / "settings.json.corrupt-1"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SettingStore, ASaveThatCanNotWriteFailsWithAnErrorAndKeepsTheValues)
{
    TemporaryFolder folder;
    // A regular file used as the settings folder makes writing fail for any user, even for root,
    // whom folder permissions would not stop.
    const fs::path notAFolder = folder.Path() / "file";
    WriteFile(notAFolder, "x");
    SettingManager settings(notAFolder);
    settings.SetInt("A", 1);
    Engine::LogCapture log;
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Can not save settings to"));
    EXPECT_EQ(settings.GetInt("A"), 1);
}

// Shows that a save replaces the old file in a single step. The child gets SIGKILL in the hook,
// which runs after the temporary file is written; the signal can not be caught, so no destructor
// runs and the folder stays for the parent to examine. If the hook did not run, the child would
// exit with 0 and the expectation of a signal would fail.
TEST(SettingStoreDeathTest, ACrashBetweenWritingAndRenamingKeepsTheOldFileWhole)
{
    // Forked right here, so the child works in this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    TemporaryFolder folder;
    {
        SettingManager settings(folder.Path());
        settings.SetInt("Setting.PlayerCoin", 1000);
        settings.SetBool("Setting.Level9002", true);
        ASSERT_TRUE(settings.Save());
    }
    const fs::path file = folder.Path() / "settings.json";
    const std::string before = ReadFile(file);

    // The child writes a much bigger file and is killed once it is on disk but not yet in place.
    EXPECT_EXIT(
        {
            SettingManager settings(folder.Path());
            settings.Load();
            settings.SetInt("Setting.PlayerCoin", 5);
            for (int i = 0; i < 2000; ++i)
            {
                // With 2000 entries against the two of the old file, a file overwritten in place
                // or cut short could not be mistaken for the old one.
                settings.SetBool("Setting.Level" + std::to_string(i), true);
            }
            settings.SetBeforeReplaceHook([] { std::raise(SIGKILL); });
            settings.Save();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(ReadFile(file), before);
    // The interrupted save had written its whole file; only the rename was missing.
    const std::vector<fs::path> temporaries = Temporaries(folder.Path());
    // Must be checked before the next load, which removes the leftover. Exactly one file is
    // expected, and the next line reads it by index.
    ASSERT_EQ(temporaries.size(), 1u);
    const std::string written = ReadFile(temporaries[0]);
    EXPECT_NE(written.find("\"Setting.Level1999\": true"), std::string::npos);
    EXPECT_EQ(written.back(), '\n');
    SettingManager settings(folder.Path());
    ASSERT_TRUE(settings.Load());
    // The two values are those of the first save; nothing from the 2000 entries in the leftover
    // file is taken over.
    EXPECT_EQ(settings.Count(), 2);
    EXPECT_EQ(settings.GetInt("Setting.PlayerCoin"), 1000);
    // The writer is gone, so its leftover goes at the next load.
    EXPECT_TRUE(Temporaries(folder.Path()).empty());
}

// XDG_DATA_HOME wins only if it is an absolute path. Empty or relative values count as unset, and
// the folder falls back to .local/share under HOME.
TEST(SettingStore, TheDefaultDataFolderFollowsXdgThenHome)
{
    struct Case
    {
        std::map<std::string, std::string> Environment;
        fs::path Expected;
    };
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/me"}}, "/data/quorvane"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/me"}}, "/home/me/.local/share/quorvane"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/me"}}, "/home/me/.local/share/quorvane"},
        {{{"HOME", "/home/me"}}, "/home/me/.local/share/quorvane"},
        {{{"XDG_DATA_HOME", "/data"}}, "/data/quorvane"},
    };
    for (const Case& c : cases)
    {
        // Stands in for getenv: a name not in the map gives null, while an empty value gives an
        // empty string, and the store has to handle both. The pointer belongs to the map in c,
        // which outlives the call.
        auto environment = [&c](const char* name) -> const char*
        {
            auto it = c.Environment.find(name);
            return it == c.Environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SettingManager::DefaultDataFolder(environment), c.Expected);
    }
}

TEST(SettingStore, WithoutXdgOrHomeTheFolderIsTheAccountsHomeOrAPrivateTemporaryOneNeverTheWorkingFolder)
{
    const auto none = [](const char*) -> const char* { return nullptr; };
    const fs::path folder = SettingManager::DefaultDataFolder(none);
    EXPECT_TRUE(folder.is_absolute()) << folder;
    // Which branch applies depends on the account running the test, so either result is accepted.
    // In both the path must be absolute, so settings never land in whatever folder the game was
    // started from.
    const bool inHome = folder.string().ends_with("/.local/share/quorvane");
    EXPECT_TRUE(inHome || folder == SettingManager::PrivateFallbackFolder(none)) << folder;
    EXPECT_EQ(SettingManager::PrivateFallbackFolder(none),
              fs::path("/tmp") / ("quorvane-" + std::to_string(::getuid())));
    // Answers for TMPDIR alone. The user id is added to that folder too, so two users with the
    // same temporary folder get different paths.
    const auto tmpdir = [](const char* name) -> const char*
    { return std::string_view(name) == "TMPDIR" ? "/scratch" : nullptr; };
    EXPECT_EQ(SettingManager::PrivateFallbackFolder(tmpdir),
              fs::path("/scratch") / ("quorvane-" + std::to_string(::getuid())));
}
} // namespace
