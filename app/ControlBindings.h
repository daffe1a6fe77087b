#pragma once

#include "app/ImGuiHost.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputCodes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Application;
class UIButton;
} // namespace Engine

namespace App
{
// The desktop's keys and pad buttons for the game's controls. The actions and what they are bound
// to are the player's key bindings (Engine::InputBindings, the game's, or the defaults while the
// game has added none). The joystick reads the movement keys, the arrows and the left stick itself;
// every other action presses touch buttons found by name, which are given the action's key and pad
// button unless their layout chose their own (a binding the player changed beats the layout). A
// name that is a plain UI button (pause) is clicked when its key or pad button goes down.
class ControlBindings
{
  public:
    // Space jump, J and K attacks, 1 2 3 skills, Q and E the transformations, R and F up and down,
    // Esc pause, B the store, O the options; A jump, X and Y attacks, B skill 1, D-pad left and right skills
    // 2 and 3, D-pad up and down, the shoulders the transformations, Start pause.
    ControlBindings();

    // The bindings in force for the application: the game's, else the defaults.
    const Engine::InputBindings& Bindings(const Engine::Application& app) const;
    // Before each frame: gives live touch buttons and joysticks their keys and pad buttons.
    void Apply(Engine::Application& app) const;
    // What the desktop's own keys do (F1 help, F2 debug windows, F11 full screen, F12 screenshot),
    // set by the program that has them; a key set again replaces its action.
    void SetDesktopKey(Engine::Key key, std::function<void()> action);
    // A key or pad button went down: a desktop key runs its action; the menus take theirs next
    // (MenuNavigation: the focus keys, Enter, A, Esc, B, the unlock badges); otherwise clicks the UI
    // button of its control when the control is no touch button. True when something was done.
    bool OnKeyDown(Engine::Application& app, Engine::Key key) const;
    bool OnPadButtonDown(Engine::Application& app, Engine::GamepadButton button) const;
    // Sees each key (pad false) or pad button (pad true) that reaches OnKeyDown or OnPadButtonDown,
    // before (entering) and after what it does: a recording notes it, as the clicks it makes follow
    // from it. Null for none.
    using Watch = std::function<void(bool pad, int code, bool entering)>;
    void SetWatch(Watch watch) { m_Watch = std::move(watch); }
    // The lines of the help overlay: movement first, then the actions, then the desktop's own keys.
    std::vector<HelpLine> Help() const;
    std::vector<HelpLine> Help(const Engine::Application& app) const;

  private:
    bool KeyDownActions(Engine::Application& app, Engine::Key key) const;
    bool PadButtonDownActions(Engine::Application& app, Engine::GamepadButton button) const;
    bool Click(Engine::Application& app, const std::string& control) const;
    bool ClickAction(Engine::Application& app, const Engine::InputAction& action) const;
    static std::vector<HelpLine> HelpOf(const Engine::InputBindings& bindings);

    struct DesktopKey
    {
        Engine::Key Key;
        std::function<void()> Action;
    };

    Engine::InputBindings m_Defaults;
    std::vector<DesktopKey> m_DesktopKeys;
    Watch m_Watch;
    mutable std::vector<Engine::UIButton*> m_Buttons;
};
} // namespace App
