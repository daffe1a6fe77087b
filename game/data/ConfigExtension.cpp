/*
 * Turns a config name into its asset path and passes both to the config manager, stopping early
 * with a warning when the name is empty.
 */
#include "game/data/ConfigExtension.h"

#include "engine/core/Log.h"
#include "framework/config/ConfigManager.h"
#include "game/data/AssetUtility.h"

namespace Quorvane
{
bool ConfigExtension::LoadConfig(Framework::ConfigManager& configManager, std::string_view configName,
                                 Engine::UserData userData)
{
    if (configName.empty())
    {
        Engine::Log::Warning("Config name is invalid.");
        return false;
    }
    // userData is moved into the call, so it must not be read afterwards.
    return configManager.LoadConfig(configName, AssetUtility::GetConfigAsset(configName),
                                    std::move(userData));
}
} // namespace Quorvane
