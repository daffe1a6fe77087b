/*
 * Supplies the default key and pad bindings, and copies bindings and display mode between the
 * engine's objects and the settings store. Loading only overrides: whatever has no stored setting
 * keeps the value the target object already holds, so the actions must be in the bindings before
 * LoadBindings runs. Each action is stored as one text, written by ValueText and read back by
 * ParseValue. Both save methods finish with Save themselves.
 */
#include "game/data/OptionSettings.h"

#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"

namespace Quorvane
{
using Engine::GamepadButton;
using Engine::InputAction;
using Engine::Key;

// Action names double as setting keys, so renaming one orphans the binding a player stored under
// the old name. No two actions here share a key or pad button, and a new one must keep it so:
// LoadBindings falls back on this set after a conflict.
std::vector<InputAction> OptionSettings::DefaultBindings()
{
    auto action = [](std::string name, std::string label, std::vector<std::string> controls, Key key,
                     std::optional<GamepadButton> pad)
    {
        InputAction a;
        a.Name = std::move(name);
        a.Label = std::move(label);
        a.Controls = std::move(controls);
        // Current and default binding start equal, so an action with nothing stored works at once.
        a.DefaultKey = a.Key = key;
        a.DefaultPad = a.Pad = pad;
        return a;
    };
    return {
        action("MoveForward", "Forward", {}, Key::W, std::nullopt),
        action("MoveBack", "Back", {}, Key::S, std::nullopt),
        action("MoveLeft", "Turn left", {}, Key::A, std::nullopt),
        action("MoveRight", "Turn right", {}, Key::D, std::nullopt),
        action("Jump", "Jump", {"JumpBtn"}, Key::Space, GamepadButton::South),
        action("Attack1", "Attack 1 (and in flight)", {"Attack1Btn", "AttackBtn", "AttackBtnBtn"}, Key::J,
               GamepadButton::West),
        action("Attack2", "Attack 2", {"Attack2Btn"}, Key::K, GamepadButton::North),
        action("Skill1", "Skill 1", {"Skill1Btn"}, Key::Digit1, GamepadButton::East),
        action("Skill2", "Skill 2", {"Skill2Btn"}, Key::Digit2, GamepadButton::DpadLeft),
        action("Skill3", "Skill 3", {"Skill3Btn"}, Key::Digit3, GamepadButton::DpadRight),
        action("Transform1", "Transformation 1", {"FlyBtn", "FlyBtn1Btn"}, Key::Q,
               GamepadButton::LeftShoulder),
        action("Transform2", "Transformation 2", {"FlyBtn2", "FlyBtn2Btn"}, Key::E,
               GamepadButton::RightShoulder),
        action("Climb", "Climb (flight)", {"UpBtn", "UpBtnBtn"}, Key::R, GamepadButton::DpadUp),
        action("Descend", "Descend (flight)", {"DownBtn", "DownBtnBtn"}, Key::F, GamepadButton::DpadDown),
        action("Pause", "Pause", {"PauseBtn"}, Key::Escape, GamepadButton::Start),
        action("Store", "Outfit store (main menu)", {"StoreBtn"}, Key::B, std::nullopt),
        action("Options", "Options (main menu, pause)", {"OptionsBtn"}, Key::O, std::nullopt),
    };
}

// "Jump" gives "Setting.Binding.Jump". Loading and saving both build their keys here, which keeps
// them in step.
std::string OptionSettings::BindingKey(std::string_view action)
{
    std::string key(BindingPrefix);
    key += action;
    return key;
}

void OptionSettings::LoadBindings(Engine::InputBindings& bindings, const Framework::SettingManager& settings)
{
    bool any = false;
    for (const InputAction& a : bindings.Actions())
    {
        const std::string key = BindingKey(a.Name);
        if (!settings.HasSetting(key))
        {
            continue;
        }
        const std::string text = settings.GetString(key);
        Key k{};
        std::optional<GamepadButton> pad;
        // Parsing goes into locals, so a rejected text leaves the action untouched. A reserved key
        // also discards the pad button stored in the same text.
        if (!Engine::InputBindings::ParseValue(text, k, pad) || bindings.IsReserved(k))
        {
            Engine::Log::Warning("The key binding '{0}' = '{1}' can not be read; the default stays.", key,
                                 text);
            continue;
        }
        bindings.Set(a.Name, k, pad);
        any = true;
    }
    // Checked only after the whole loop, because a valid swap clashes halfway: with Jump stored on
    // J and Attack1 on Space, both sit on J until Attack1 is read. A stored key can also clash
    // with another action's default.
    if (any && !bindings.Conflicts().empty())
    {
        // Two actions on one key would press both: the stored set is not the player's any more.
        Engine::Log::Warning("The stored key bindings give '{0}' a key or pad button of another action; "
                             "the defaults are used.",
                             BindingKey(bindings.Conflicts().front()));
        // Drops every stored binding, not just the clashing pair. The settings keep the old texts,
        // so the same warning returns on each load until SaveBindings overwrites them.
        bindings.ResetToDefaults();
    }
}

void OptionSettings::SaveBindings(const Engine::InputBindings& bindings, Framework::SettingManager& settings)
{
    // Unchanged actions are written too, so a later change to DefaultBindings does not reach a
    // player who has saved once.
    for (const InputAction& a : bindings.Actions())
    {
        settings.SetString(BindingKey(a.Name), Engine::InputBindings::ValueText(a));
    }
    settings.Save();
}

void OptionSettings::LoadDisplay(Engine::DisplaySettings& display, const Framework::SettingManager& settings)
{
    // Works on a copy whose current values serve as fallbacks: a store holding only a width
    // changes only the width. SetMode then gets the complete mode in one call.
    Engine::DisplayMode mode = display.Mode();
    mode.Width = settings.GetInt(DisplayWidth, mode.Width);
    mode.Height = settings.GetInt(DisplayHeight, mode.Height);
    mode.Fullscreen = settings.GetBool(DisplayFullscreen, mode.Fullscreen);
    mode.VSync = settings.GetBool(DisplayVSync, mode.VSync);
    display.SetMode(mode);
}

void OptionSettings::SaveDisplay(const Engine::DisplaySettings& display, Framework::SettingManager& settings)
{
    const Engine::DisplayMode& mode = display.Mode();
    settings.SetInt(DisplayWidth, mode.Width);
    settings.SetInt(DisplayHeight, mode.Height);
    settings.SetBool(DisplayFullscreen, mode.Fullscreen);
    settings.SetBool(DisplayVSync, mode.VSync);
    settings.Save();
}
} // namespace Quorvane
