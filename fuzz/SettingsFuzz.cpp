// The settings file (settings.json in the player's data folder): loaded, saved and loaded again.
#include "framework/setting/SettingManager.h"
#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        // The process id keeps fuzzing processes that run side by side out of each other's files.
        auto f =
            std::filesystem::temp_directory_path() / ("quorvane-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::error_code ec;
    // Empties the folder, so nothing an earlier input saved can reach this one.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    {
        std::filesystem::remove_all(entry.path(), ec);
    }
    Framework::SettingManager settings(Folder());
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Load reads them.
    std::ofstream(settings.FilePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (settings.Load())
    {
        settings.Save();
        // A second manager starts without the first one's values and reads what Save wrote.
        Framework::SettingManager again(Folder());
        again.Load();
    }
    return 0;
}
