#pragma once

#include "engine/core/Object.h"
#include "framework/utility/Environment.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Framework
{
// The settings store (the "Setting" service): typed values (bool, int, float, string) by key that
// last across runs. Changes live in memory until Save writes them to settings.json in the data
// folder given at construction.
//
// Save writes a temporary file in the same folder, flushes it to the disk and renames it over the
// old file, so a crash at any point leaves either the old file or the new one, whole. Load reads the
// file back; a file that does not parse is moved aside as settings.json.corrupt-<n>, logged as an
// error, and the store starts empty. Reads name a default for an absent key; a key holding another
// type also gives the default (with a warning), except that ints read as floats and whole floats as ints.
class SettingManager : public Engine::Object
{
public:
    static constexpr std::string_view FileName = "settings.json";

    explicit SettingManager(std::filesystem::path folder);

    // $XDG_DATA_HOME/quorvane, else $HOME/.local/share/quorvane, else quorvane in the working folder.
    static std::filesystem::path
    DefaultDataFolder(const EnvironmentReader& environment = ProcessEnvironment());

    const std::filesystem::path& Folder() const { return m_Folder; }
    std::filesystem::path FilePath() const { return m_Folder / FileName; }

    // Replaces the store with the file's contents. True when the file was read or there is none yet;
    // false when it could not be read or did not parse (the store is then empty).
    bool Load();
    // Makes the store durable. False, with an error naming the file, when it could not be written;
    // the old file is then untouched.
    bool Save();

    bool HasSetting(std::string_view key) const { return m_Settings.find(key) != m_Settings.end(); }
    bool RemoveSetting(std::string_view key);
    void RemoveAllSettings() { m_Settings.clear(); }
    int Count() const { return static_cast<int>(m_Settings.size()); }

    bool GetBool(std::string_view key, bool defaultValue = false) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetBool(std::string_view key, bool value) { Set(key, value); }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

    // Runs inside Save after the new file is written and flushed and before it replaces the old one.
    // Only tests use it, to stop a save at its most delicate moment.
    void SetBeforeReplaceHook(std::function<void()> hook) { m_BeforeReplace = std::move(hook); }

private:
    using Value = std::variant<bool, int, float, std::string>;

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    void SetCorruptFileAside(std::string_view reason);

    std::filesystem::path m_Folder;
    std::map<std::string, Value, std::less<>> m_Settings;
    std::function<void()> m_BeforeReplace;
};
} // namespace Framework
