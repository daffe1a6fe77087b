#include "app/ContentFolder.h"

#include <SDL.h>
#include <system_error>

namespace App
{
std::filesystem::path ResolveContentFolder(const std::filesystem::path& executableFolder,
                                           const std::filesystem::path& buildContent)
{
    if (!executableFolder.empty())
    {
        for (const std::filesystem::path& candidate :
             {executableFolder / ".." / "share" / "games" / "quorvane", executableFolder / "content"})
        {
            std::error_code ec;
            if (std::filesystem::is_directory(candidate / "Assets", ec))
            {
                return std::filesystem::weakly_canonical(candidate, ec);
            }
        }
    }
    return buildContent;
}

std::filesystem::path ExecutableFolder()
{
    // SDL asks the system (/proc/self/exe here), so a symbolic link to the game finds the real one.
    char* base = SDL_GetBasePath();
    if (!base)
    {
        return {};
    }
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}
} // namespace App
