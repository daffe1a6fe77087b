#pragma once

#include "framework/utility/Environment.h"

#include <filesystem>
#include <string>

namespace App
{
// The folder for settings, progress and screenshots.
//
// The --data-dir option when given; else, for a headless run, a fresh folder of its own in the
// system's temporary folder (quorvane-headless-XXXXXX, 0700), removed when the run ends, so that
// demos, benchmarks and tests never touch the player's progress or each other's; else the settings
// store's default: $XDG_DATA_HOME/quorvane, ~/.local/share/quorvane, the account's home folder,
// and, with none of those, a folder of this user's own in the temporary folder (quorvane-<uid>,
// 0700, checked to be a real folder owned by the user), with a warning naming it. Never the working
// folder: a game started in a checkout must not write its progress there.
class DataFolder
{
  public:
    // Made when missing; an empty folder (and `error`) when it can not be made.
    static DataFolder
    Resolve(const std::string& option, bool headless, std::string& error,
            const Framework::EnvironmentReader& environment = Framework::ProcessEnvironment());
    // Makes `folder` (one level) as a folder only this user can enter: false, with `error`, when it
    // exists as anything else (a link, a file, another user's folder).
    static bool MakePrivate(const std::filesystem::path& folder, std::string& error);

    DataFolder() = default;
    ~DataFolder();
    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    bool Empty() const { return m_Path.empty(); }
    // The headless run's own folder, gone when this object is.
    bool IsThrowaway() const { return m_Throwaway; }

  private:
    std::filesystem::path m_Path;
    bool m_Throwaway = false;
};
} // namespace App
