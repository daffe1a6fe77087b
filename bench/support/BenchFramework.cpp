/*
 * Fills a framework description in which one caller-owned loader serves both text and assets, adds
 * the framework root to the application and hands back the reference AddSubsystem returns.
 */
#include "bench/support/BenchFramework.h"

#include <filesystem>

namespace Bench
{
Framework::FrameworkRoot& StartFramework(Engine::Application& app, MemoryLoader& loader,
                                         std::string_view settingsFolder)
{
    Framework::FrameworkRootDesc desc;
    desc.TextLoader = &loader;
    desc.AssetLoader = &loader;
    desc.SettingsFolder = std::filesystem::temp_directory_path() / settingsFolder;
    desc.Environment = [](const char*) -> const char* { return nullptr; };
    return app.AddSubsystem<Framework::FrameworkRoot>(app, desc);
}
} // namespace Bench
