/*
 * Checks when a settings store counts as dirty, when it writes itself to disk, and how it behaves
 * when writing fails, is switched off or is shared. Time reaches the store in two ways, as the
 * frame time given to Update and through a clock the tests replace, so no test has to wait. What
 * was written is judged by a second manager on the same folder, because the first one would also
 * answer from memory. The last tests cover the folder lock and the temporary files that a save
 * writes before renaming.
 */
#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"
#include "tests/framework/setting/SettingTestFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Framework::SettingManager;

// A settings store on a fresh folder with a clock the test moves.
struct Store
{
    // Declared before Settings because members are built in this order: Settings takes the
    // folder's path in its initializer, and it is destroyed before the folder is.
    SettingTestFolder Folder;
    double Clock = 100.0;
    SettingManager Settings{Folder.Path()};

    Store()
    {
        // The lambda holds this and reads Clock at each call, so a test moves time by changing the
        // field. A copied or moved Store would leave the clock pointing at the old object.
        Settings.SetClock([this] { return Clock; });
        Settings.Load();
    }
    // Loads the folder into a separate manager, so a value that is only in the memory of Settings
    // gives false.
    bool OnDisk(std::string_view key) const
    {
        SettingManager reread(Folder.Path());
        reread.Load();
        return reread.HasSetting(key);
    }
};

TEST(SettingStoreDurability, OnlyAChangedValueMakesTheStoreDirty)
{
    struct Case
    {
        const char* Name;
        std::function<void(SettingManager&)> Act;
        bool Dirty;
    };
    // Each case starts from a saved store holding A = 1, F = 0.0, S = "x".
    const std::vector<Case> cases = {
        {"a new key", [](SettingManager& s) { s.SetInt("B", 1); }, true},
        {"the same int again", [](SettingManager& s) { s.SetInt("A", 1); }, false},
        {"another int", [](SettingManager& s) { s.SetInt("A", 2); }, true},
        {"the same number as another type", [](SettingManager& s) { s.SetFloat("A", 1.0f); }, true},
        {"the same string again", [](SettingManager& s) { s.SetString("S", "x"); }, false},
        {"minus zero over zero", [](SettingManager& s) { s.SetFloat("F", -0.0f); }, true},
        {"a remove of an absent key", [](SettingManager& s) { s.RemoveSetting("Z"); }, false},
        {"a remove of a present key", [](SettingManager& s) { s.RemoveSetting("A"); }, true},
        {"a refused value",
         [](SettingManager& s) { s.SetFloat("F", std::numeric_limits<float>::quiet_NaN()); }, false},
        {"reading",
         [](SettingManager& s)
         {
             (void)s.GetInt("A");
             (void)s.GetInt("Z", 4);
         },
         false},
        {"removing everything", [](SettingManager& s) { s.RemoveAllSettings(); }, true},
    };
    for (const Case& c : cases)
    {
        Store store;
        store.Settings.SetInt("A", 1);
        store.Settings.SetFloat("F", 0.0f);
        store.Settings.SetString("S", "x");
        // The flag has to go up on the changes and down on the save before the action runs;
        // otherwise the result below would say nothing about the action itself.
        ASSERT_TRUE(store.Settings.IsDirty());
        ASSERT_TRUE(store.Settings.Save());
        ASSERT_FALSE(store.Settings.IsDirty());
        Engine::LogCapture quiet;
        c.Act(store.Settings);
        EXPECT_EQ(store.Settings.IsDirty(), c.Dirty) << c.Name;
    }
}

TEST(SettingStoreDurability, ALoadLeavesTheStoreClean)
{
    Store store;
    store.Settings.SetInt("A", 1);
    store.Settings.Save();
    store.Settings.SetInt("A", 2);
    // Loading again replaces the values in memory: the unsaved 2 is dropped, the saved 1 returns,
    // and nothing is left to write.
    store.Settings.Load();
    EXPECT_FALSE(store.Settings.IsDirty());
    EXPECT_EQ(store.Settings.GetInt("A"), 1);
}

TEST(SettingStoreDurability, AChangeIsSavedTwoSecondsOfRealTimeAfterItEvenWhileChangesGoOn)
{
    Store store;
    store.Settings.Update(5.0f); // clean: nothing to do
    EXPECT_FALSE(fs::exists(store.Settings.FilePath()));

    store.Settings.SetInt("Setting.PlayerCoin", 1010);
    // Coins keep coming every half second; the first change sets the deadline.
    for (int frame = 0; frame < 3; ++frame)
    {
        // The store's clock stands still here, so only frame time counts. Three updates of 0.5
        // give 1.5 seconds, short of two, and the fourth one below reaches 2.0. If each new coin
        // value restarted the wait, that fourth update would not save.
        store.Settings.Update(0.5f);
        store.Settings.SetInt("Setting.PlayerCoin", 1020 + frame * 10);
    }
    EXPECT_FALSE(store.OnDisk("Setting.PlayerCoin"));
    store.Settings.Update(0.5f);
    EXPECT_TRUE(store.OnDisk("Setting.PlayerCoin"));
    EXPECT_FALSE(store.Settings.IsDirty());
}

TEST(SettingStoreDurability, TheRealClockAloneSavesWhenFramesAreSlow)
{
    // A slow frame rate stretches frame time; the clock still says when two seconds have passed.
    Store store;
    store.Settings.SetBool("Setting.Level9002", true);
    // The frames add up to only 0.02 seconds, so the clock must decide: 1.9 seconds after the
    // change is too early, and 1.9 + 0.2 = 2.1 is past the limit.
    store.Clock += 1.9;
    store.Settings.Update(0.01f);
    EXPECT_FALSE(store.OnDisk("Setting.Level9002"));
    store.Clock += 0.2;
    store.Settings.Update(0.01f);
    EXPECT_TRUE(store.OnDisk("Setting.Level9002"));
}

TEST(SettingStoreDurability, SaveIfDirtyWritesOnlyWhatIsUnsaved)
{
    Store store;
    // With nothing unsaved the call reports success and does not even create the file.
    EXPECT_TRUE(store.Settings.SaveIfDirty());
    EXPECT_FALSE(fs::exists(store.Settings.FilePath()));
    store.Settings.SetInt("A", 3);
    EXPECT_TRUE(store.Settings.SaveIfDirty());
    EXPECT_TRUE(store.OnDisk("A"));
}

TEST(SettingStoreDurability, AFolderThatCanNotBeWrittenIsToldOnceAndTheValuesAreSavedWhenItCanAgain)
{
    SettingTestFolder root;
    const fs::path folder = root.Path() / "data";
    // A regular file takes the folder's name, so neither the folder nor a settings file in it can
    // be created until the file is removed.
    SettingTestFolder::Write(folder, "a file where the folder should be");
    double clock = 0.0;
    SettingManager settings(folder);
    settings.SetClock([&clock] { return clock; });
    std::vector<std::pair<bool, SettingManager::SaveProblem>> heard;
    settings.SetSaveStateListener([&heard](bool failing, const SettingManager::SaveProblem& problem)
                                  { heard.emplace_back(failing, problem); });

    Engine::LogCapture log;
    settings.SetInt("Setting.PlayerCoin", 1170);
    EXPECT_FALSE(settings.Save());
    // Set after the first failed save, so the final reread also proves that changes made during
    // the failure are kept.
    settings.SetBool("Setting.Level9003", true);
    EXPECT_FALSE(settings.SaveIfDirty());
    // 60 steps of 0.5 seconds move both clock and frame time by 30 seconds. Together with the two
    // direct saves, all these failures may give one error line and one call of the listener.
    for (int i = 0; i < 60; ++i) // half a minute of frames retrying
    {
        clock += 0.5;
        settings.Update(0.5f);
    }
    EXPECT_TRUE(settings.IsSaveFailing());
    int errors = 0;
    for (const Engine::LogLine& line : log.Lines())
    {
        errors += line.Level == Engine::LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Can not save settings to '" + (folder / "settings.json").string()));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].first);
    EXPECT_EQ(heard[0].second.File, folder / "settings.json");
    EXPECT_FALSE(heard[0].second.Reason.empty());
    EXPECT_EQ(settings.GetInt("Setting.PlayerCoin"), 1170);

    // Room again: the next retry saves everything kept in memory.
    fs::remove(folder);
    // Allows up to 30 * 0.5 = 15 seconds for the next retry and stops as soon as a save has
    // cleared the dirty flag. No direct Save is made, so recovery has to come from Update.
    for (int i = 0; i < 30 && settings.IsDirty(); ++i)
    {
        clock += 0.5;
        settings.Update(0.5f);
    }
    EXPECT_FALSE(settings.IsDirty());
    EXPECT_FALSE(settings.IsSaveFailing());
    // The listener hears changes of state, not attempts: one call when saving began to fail and
    // one when it worked again.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].first);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info,
                        "Settings are saved to '" + (folder / "settings.json").string() + "' again."),
              1);
    SettingManager reread(folder);
    reread.Load();
    EXPECT_EQ(reread.GetInt("Setting.PlayerCoin"), 1170);
    EXPECT_TRUE(reread.GetBool("Setting.Level9003"));
}

TEST(SettingStoreDurability, WithSavingOffNothingIsWrittenAndNothingIsCalledAnError)
{
    Store store;
    store.Settings.SetSavingEnabled(false);
    store.Settings.SetInt("A", 1);
    Engine::LogCapture log;
    // Save still returns false, so a caller can tell that nothing was written, but this is not
    // treated as a failure: no log line and no failing state.
    EXPECT_FALSE(store.Settings.Save());
    store.Clock += 10.0;
    store.Settings.Update(10.0f);
    EXPECT_FALSE(fs::exists(store.Settings.FilePath()));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(store.Settings.IsSaveFailing());
}

TEST(SettingStoreDurability, OneStoreHoldsTheFolderAtATimeAndTheNextLearnsWho)
{
    SettingTestFolder folder;
    {
        SettingManager first(folder.Path());
        EXPECT_EQ(first.LockFolder(), SettingManager::LockResult::Locked);
        EXPECT_TRUE(first.HoldsFolderLock());
        SettingManager second(folder.Path());
        // Both stores live in one process, so the lock must belong to the store. A lock owned by
        // the process as a whole, as a POSIX record lock is, would let the second one in. The
        // holder reported is therefore this process's own id.
        EXPECT_EQ(second.LockFolder(), SettingManager::LockResult::HeldByOther);
        EXPECT_FALSE(second.HoldsFolderLock());
        EXPECT_EQ(second.LockHolder(), ::getpid());
    }
    // The first store went out of scope above, which released the lock without an explicit unlock.
    SettingManager later(folder.Path());
    EXPECT_EQ(later.LockFolder(), SettingManager::LockResult::Locked);

    SettingTestFolder::Write(folder.Path() / "file", "x");
    // The path names a regular file, so there is no folder to lock. This is reported apart from
    // HeldByOther, as no other store is involved.
    SettingManager nowhere(folder.Path() / "file");
    EXPECT_EQ(nowhere.LockFolder(), SettingManager::LockResult::Unavailable);
}

TEST(SettingStoreDurability, TwoWritersOnOneFolderNeverShareATemporaryFile)
{
    // The second store saves while the first is between writing and renaming: with a shared
    // temporary name one of the two renames would fail or put the other's file in place.
    SettingTestFolder folder;
    SettingManager first(folder.Path());
    SettingManager second(folder.Path());
    first.SetInt("Writer", 1);
    second.SetInt("Writer", 2);
    bool secondSaved = false;
    // The hook runs inside first.Save(), when the first temporary file is written but not yet
    // renamed. The second store writes and renames completely in that gap, then the first rename
    // replaces its file, so the value read back is 1.
    first.SetBeforeReplaceHook([&] { secondSaved = second.Save(); });
    EXPECT_TRUE(first.Save());
    EXPECT_TRUE(secondSaved);
    SettingManager reread(folder.Path());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt("Writer"), 1); // the last rename wins, whole
    for (const auto& entry : fs::directory_iterator(folder.Path()))
    {
        EXPECT_FALSE(entry.path().filename().string().starts_with("settings.json.tmp")) << entry.path();
    }
}

TEST(SettingStoreDurability, ALoadClearsTheLeftoversOfGoneWritersAndLeavesALiveWritersFile)
{
    SettingTestFolder folder;
    // Gives a process id that no longer runs. The child must be reaped by waitpid, since a zombie
    // still occupies its id and could pass for a live writer.
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    const fs::path gone = folder.Path() / ("settings.json.tmp-" + std::to_string(child) + "-1");
    // The parent of the test process stands for a writer that is still running; its file could be
    // in the middle of a save, so a load must leave it.
    const fs::path live = folder.Path() / ("settings.json.tmp-" + std::to_string(::getppid()) + "-4");
    SettingTestFolder::Write(gone, "{");
    SettingTestFolder::Write(live, "{");
    SettingManager settings(folder.Path());
    EXPECT_TRUE(settings.Load());
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(live));
}
} // namespace
