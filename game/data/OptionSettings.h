#pragma once

#include "engine/app/DisplaySettings.h"
#include "engine/input/InputBindings.h"

#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
class SettingManager;
}

namespace Quorvane
{
// The options the desktop player sets beside the game's own settings: the key and pad bindings
// ("Setting.Binding.<Action>", e.g. "J|West") and the display mode ("Setting.Display.Width",
// ".Height", ".Fullscreen", ".VSync"). A stored value that can not be read is ignored with a warning
// naming its key; the default stays.
class OptionSettings
{
  public:
    static constexpr std::string_view BindingPrefix = "Setting.Binding.";
    static constexpr std::string_view DisplayWidth = "Setting.Display.Width";
    static constexpr std::string_view DisplayHeight = "Setting.Display.Height";
    static constexpr std::string_view DisplayFullscreen = "Setting.Display.Fullscreen";
    static constexpr std::string_view DisplayVSync = "Setting.Display.VSync";

    // Movement (the joystick's keys) first, then the on-screen controls in the HUD's order, then
    // pause and the store. Each control is listed by the sandbox's name and the game form's.
    static std::vector<Engine::InputAction> DefaultBindings();
    static std::string BindingKey(std::string_view action);

    static void LoadBindings(Engine::InputBindings& bindings, const Framework::SettingManager& settings);
    // Writes every action and saves the settings store.
    static void SaveBindings(const Engine::InputBindings& bindings, Framework::SettingManager& settings);

    static void LoadDisplay(Engine::DisplaySettings& display, const Framework::SettingManager& settings);
    static void SaveDisplay(const Engine::DisplaySettings& display, Framework::SettingManager& settings);
};
} // namespace Quorvane
