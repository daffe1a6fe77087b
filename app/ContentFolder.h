#pragma once

#include <filesystem>

namespace App
{
// Where the game's content is: installed, it sits in ../share/games/quorvane from the folder of
// the executable (/usr/games/quorvane finds /usr/share/games/quorvane, wherever the tree was
// unpacked), or in a "content" folder beside it (a game copied as one folder); the first of those
// that holds an Assets folder, else `buildContent` (the source tree's, for a game run from its
// build). `executableFolder` may be empty when it is not known.
std::filesystem::path ResolveContentFolder(const std::filesystem::path& executableFolder,
                                           const std::filesystem::path& buildContent);
// The folder of the running executable, or empty.
std::filesystem::path ExecutableFolder();
} // namespace App
