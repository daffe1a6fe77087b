#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Framework
{
class ConfigManager;
}

namespace Quorvane
{
// Loads a config by name from "Assets/GameMain/Configs/{name}.txt" (the game loads "DefaultConfig").
class ConfigExtension
{
  public:
    // The store answers later with its load success or failure event carrying userData. An empty
    // name logs the warning "Config name is invalid." and loads nothing (false; no event follows).
    static bool LoadConfig(Framework::ConfigManager& configManager, std::string_view configName,
                           Engine::UserData userData = {});
};
} // namespace Quorvane
