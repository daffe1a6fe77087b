/*
 * Picks the first location that is set, an empty variable counting as unset, and creates it with
 * its parents; if that fails, no later candidate is tried.
 */
#include "app/DataFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace App
{
std::filesystem::path ResolveDataFolder(const std::string& option, std::string& error)
{
    std::filesystem::path folder;
    if (!option.empty())
    {
        folder = option;
    }
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    {
        folder = std::filesystem::path(xdg) / "quorvane";
    }
    else if (const char* home = std::getenv("HOME"); home && *home)
    {
        folder = std::filesystem::path(home) / ".local" / "share" / "quorvane";
    }
    else
    {
        folder = "quorvane-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The return value of create_directories is no test, as it is false for a folder that already
    // exists.
    if (ec || !std::filesystem::is_directory(folder))
    {
        error = fmt::format("can not make the data folder {0}: {1}", folder.string(), ec.message());
        return {};
    }
    return folder;
}
} // namespace App
