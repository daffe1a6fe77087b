/*
 * Chooses the folder for settings and progress, and owns it when it is a temporary one. Resolve
 * takes the folder given by option first, then a fresh temporary one for a headless run, then the
 * user's default. On failure it fills `error` and returns an object with an empty path. A
 * throwaway folder is deleted with its owner, so moves hand over both the path and the duty to
 * delete.
 */
#include "app/DataFolder.h"

#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace App
{
bool DataFolder::MakePrivate(const std::filesystem::path& folder, std::string& error)
{
    // A folder that already exists is no error here; the checks below decide whether it can be
    // used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = fmt::format("can not make the data folder {0}: {1}", folder.string(), std::strerror(errno));
        return false;
    }
    // The temporary folder is shared: what is there may be someone else's, or a link to elsewhere.
    struct stat info
    {
    };
    // lstat does not follow a symbolic link, so a link fails the folder test even when it points
    // to a folder.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
    {
        error =
            fmt::format("the data folder {0} exists but is not a folder of this user's own", folder.string());
        return false;
    }
    // 077 masks the rights of group and others: 0755 leaves 055 and is tightened to 0700, while
    // 0700 leaves 0 and needs no chmod.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    {
        error = fmt::format("can not make the data folder {0} private: {1}", folder.string(),
                            std::strerror(errno));
        return false;
    }
    return true;
}

DataFolder DataFolder::Resolve(const std::string& option, bool headless, std::string& error,
                               const Framework::EnvironmentReader& environment)
{
    DataFolder result;
    std::filesystem::path folder;
    if (!option.empty())
    {
        folder = option;
    }
    else if (headless)
    {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "quorvane-headless-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in `pattern`, so from
        // here on `pattern` is the path. Each headless run thus gets a folder of its own.
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            error = fmt::format("can not make a data folder for the headless run from {0}: {1}", pattern,
                                std::strerror(errno));
            return result;
        }
        Engine::Log::Info("Headless: progress goes to {0} for this run only (give --data-dir to keep it).",
                          pattern);
        result.m_Path = pattern;
        result.m_Throwaway = true;
        return result;
    }
    else
    {
        folder = Framework::SettingManager::DefaultDataFolder(environment);
        // Only the fallback folder goes through MakePrivate, and before create_directories, which
        // would accept whatever folder is already there.
        if (folder == Framework::SettingManager::PrivateFallbackFolder(environment))
        {
            if (!MakePrivate(folder, error))
            {
                return result;
            }
            Engine::Log::Warning(
                "Neither XDG_DATA_HOME nor HOME is set and the account has no home folder: progress "
                "is kept in {0}, which the system may clear (give --data-dir to choose).",
                folder.string());
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories reports no error for a folder that exists, so a second run passes.
    if (ec || !std::filesystem::is_directory(folder))
    {
        error = fmt::format("can not make the data folder {0}: {1}", folder.string(), ec.message());
        return result;
    }
    result.m_Path = folder;
    return result;
}

DataFolder::~DataFolder()
{
    // A moved-from object has an empty path and a false flag, so it deletes nothing.
    if (m_Throwaway && !m_Path.empty())
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : m_Path(std::exchange(other.m_Path, {})), m_Throwaway(std::exchange(other.m_Throwaway, false))
{
}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept
{
    if (this != &other)
    {
        // `old` takes over the present folder and, if it is a throwaway, deletes it at the end of
        // this block. Without the self-assignment test above, assigning an object to itself would
        // delete its own folder.
        DataFolder old(std::move(*this));
        m_Path = std::exchange(other.m_Path, {});
        m_Throwaway = std::exchange(other.m_Throwaway, false);
    }
    return *this;
}
} // namespace App
