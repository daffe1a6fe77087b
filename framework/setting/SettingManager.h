#pragma once

#include "engine/core/Object.h"
#include "framework/utility/Environment.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace Framework
{
// The settings store (the "Setting" service): typed values (bool, int, float, string) by key that
// last across runs, kept in settings.json in the data folder given at construction.
//
// Durability is the store's own business. A Set or Remove that changes a value makes the store
// dirty; Update (each frame, from the framework root) saves it AutoSaveDelay seconds of real time
// after the first unsaved change, so a crash loses at most those seconds. SaveIfDirty is the call
// for the moments that must not wait (the end of a run, leaving the store, quitting); Save writes
// even when nothing changed. Game services only write values and never need to save.
//
// A save writes a temporary file of its own (named after the process and a counter, so two writers
// never share one), flushes it to the disk and renames it over the old file, then flushes the
// folder: a crash at any point leaves either the old file or the new one, whole.
//
// A save that fails (a folder that is read-only or full) logs one error and enters the failing
// state; the values stay in memory, later failures are quiet, Update tries again every
// RetryDelay seconds while the store is dirty, and the next save that works leaves the state (one
// info line). The save-state listener hears both changes, so the game can tell the player.
//
// Load reads the file back. A file that does not parse is moved aside as settings.json.corrupt-<n>,
// logged as an error, and the store starts empty. A value that does not load (null, a list, an int
// beyond the range of an int, a float beyond the range of a float) is skipped with a warning naming
// the file, and written back unchanged by later saves; a value read as another type (a string where
// an int is asked for) gives the default with a warning naming the file. Before a save would
// overwrite or drop either kind, the player's file is copied once to settings.json.kept-<n>.
// Reads name a default for an absent key; ints read as floats and whole floats as ints.
//
// What is saved always loads back as the same value: floats keep their shortest exact decimal form,
// and a Set that could not round-trip (a float that is NaN or infinite, a key or a string that is
// not valid UTF-8) is refused with a warning, keeping the old value.
//
// One game per data folder: LockFolder takes an exclusive lock on quorvane.lock in the folder for as
// long as the store lives. A second store that finds it held can go on with saving turned off.
class SettingManager : public Engine::Object
{
  public:
    static constexpr std::string_view FileName = "settings.json";
    static constexpr std::string_view LockFileName = "quorvane.lock";
    static constexpr float AutoSaveDelay = 2.0f;
    static constexpr float RetryDelay = 10.0f;

    enum class LockResult
    {
        Locked,      // this store is the folder's only writer
        HeldByOther, // another process holds the folder
        Unavailable, // the lock file could not be made (a folder that can not be written)
    };

    // Why saving is failing, for the player and the log.
    struct SaveProblem
    {
        std::filesystem::path File;
        std::string Reason;
    };
    // failing: true when saves start to fail, false when a save works again.
    using SaveStateListener = std::function<void(bool failing, const SaveProblem& problem)>;
    // Real time in seconds, for the auto-save; tests give their own.
    using Clock = std::function<double()>;

    explicit SettingManager(std::filesystem::path folder);
    ~SettingManager() override;
    SettingManager(const SettingManager&) = delete;
    SettingManager& operator=(const SettingManager&) = delete;

    // $XDG_DATA_HOME/quorvane, else $HOME/.local/share/quorvane, else the home folder of the user's
    // account, else PrivateFallbackFolder.
    static std::filesystem::path
    DefaultDataFolder(const EnvironmentReader& environment = ProcessEnvironment());
    // A folder of this user's own in the system's temporary folder ($TMPDIR, else /tmp):
    // quorvane-<uid>. It is lost when the system clears that folder.
    static std::filesystem::path
    PrivateFallbackFolder(const EnvironmentReader& environment = ProcessEnvironment());

    const std::filesystem::path& Folder() const { return m_Folder; }
    std::filesystem::path FilePath() const { return m_Folder / FileName; }

    // Replaces the store with the file's contents; the store is clean afterwards. True when the file
    // was read or there is none yet; false when it could not be read or did not parse (the store is
    // then empty).
    bool Load();
    // Makes the store durable. False, with an error naming the file (once per failing spell), when
    // it could not be written, or when saving is off; the old file is then untouched.
    bool Save();
    // Save when there is anything unsaved; true when nothing is left unsaved.
    bool SaveIfDirty();
    // The auto-save; nothing to do (and no allocation) while the store is clean.
    void Update(float realElapseSeconds);

    bool IsDirty() const { return m_Dirty; }
    bool IsSaveFailing() const { return m_Failing; }
    void SetSaveStateListener(SaveStateListener listener) { m_Listener = std::move(listener); }

    LockResult LockFolder();
    bool HoldsFolderLock() const { return m_LockFd >= 0; }
    // The process id written in the lock file by its holder; 0 when unknown.
    int LockHolder() const;
    // Off: saves write nothing and return false, without an error (the game runs on without saving).
    void SetSavingEnabled(bool enabled) { m_SavingEnabled = enabled; }
    bool IsSavingEnabled() const { return m_SavingEnabled; }

    bool HasSetting(std::string_view key) const { return m_Settings.find(key) != m_Settings.end(); }
    bool RemoveSetting(std::string_view key);
    void RemoveAllSettings();
    int Count() const { return static_cast<int>(m_Settings.size()); }

    bool GetBool(std::string_view key, bool defaultValue = false) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // False, with a warning, when the value can not be stored faithfully (see above).
    bool SetBool(std::string_view key, bool value) { return Set(key, value); }
    bool SetInt(std::string_view key, int value) { return Set(key, value); }
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // Runs inside Save after the new file is written and flushed and before it replaces the old one.
    // Only tests use it, to stop a save at its most delicate moment.
    void SetBeforeReplaceHook(std::function<void()> hook) { m_BeforeReplace = std::move(hook); }
    void SetClock(Clock clock) { m_Clock = std::move(clock); }

  private:
    using Value = std::variant<bool, int, float, std::string>;

    bool Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    void MarkDirty();
    void WarnNotLoaded(std::string_view key, std::string_view what) const;
    void SetCorruptFileAside(std::string_view reason);
    // Copies the loaded file aside once, before a save overwrites a value of it that did not load.
    bool KeepFileIfNeeded(std::string& error);
    bool WriteFile(std::string& error);
    void ReportFailure(const std::filesystem::path& file, const std::string& reason);
    double Now() const;

    std::filesystem::path m_Folder;
    std::map<std::string, Value, std::less<>> m_Settings;
    // Values of the file that did not load, written back as they were until a Set replaces them.
    std::map<std::string, std::string, std::less<>> m_Unloaded;
    // Keys whose stored value was not what a read asked for; loaded keys only.
    mutable std::set<std::string, std::less<>> m_Misread;
    // Keys of m_Unloaded or m_Misread that a Set or Remove has changed since the file was kept.
    std::set<std::string, std::less<>> m_Overwritten;
    bool m_FileKept = false;
    bool m_Dirty = false;
    double m_DirtySince = 0.0;   // real time of the first unsaved change
    float m_DirtyElapsed = 0.0f; // frame time since then
    float m_RetryElapsed = 0.0f;
    bool m_Failing = false;
    bool m_SavingEnabled = true;
    int m_LockFd = -1;
    unsigned m_SaveCounter = 0;
    SaveStateListener m_Listener;
    Clock m_Clock;
    std::function<void()> m_BeforeReplace;
};
} // namespace Framework
