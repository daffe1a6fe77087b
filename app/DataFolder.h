#pragma once

#include <filesystem>
#include <string>

namespace App
{
// The folder for settings, progress and screenshots: the --data-dir option when given, else
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane, else ./quorvane-data. Made when missing;
// an empty path (and `error`) when it can not be made.
std::filesystem::path ResolveDataFolder(const std::string& option, std::string& error);
} // namespace App
