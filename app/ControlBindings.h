#pragma once

#include "app/ImGuiHost.h"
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
// A keyboard key and gamepad button for one of the game's on-screen controls, by the control's name.
struct ControlBinding
{
    std::string Control; // the touch button's ControlName (or object name), or a UI button's object name
    Engine::Key Key;
    std::optional<Engine::GamepadButton> Pad;
    std::string Action; // for the help overlay
};

// The one table from desktop keys to the game's controls. The joystick reads WASD, the arrows and
// the left stick itself; every other control is a touch button found by name, which is given its
// key and pad button here unless its layout chose its own. A name that is a plain UI button (pause)
// is clicked when its key or pad button goes down.
class ControlBindings
{
  public:
    // Space jump, J and K attacks, 1 2 3 skills, Q and E the transformations, R and F up and down,
    // Esc pause; A jump, X and Y attacks, B skill 1, D-pad left and right skills 2 and 3, D-pad up
    // and down, the shoulders the transformations, Start pause.
    static std::vector<ControlBinding> Defaults();

    explicit ControlBindings(std::vector<ControlBinding> table = Defaults()) : m_Table(std::move(table)) {}

    const std::vector<ControlBinding>& Table() const { return m_Table; }
    // Before each frame: gives live touch buttons of the table their key and pad button.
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
    // The lines of the help overlay: movement first, then the table, then the desktop's own keys.
    std::vector<HelpLine> Help() const;

  private:
    bool KeyDownActions(Engine::Application& app, Engine::Key key) const;
    bool PadButtonDownActions(Engine::Application& app, Engine::GamepadButton button) const;
    bool Click(Engine::Application& app, const std::string& control) const;

    struct DesktopKey
    {
        Engine::Key Key;
        std::function<void()> Action;
    };

    std::vector<ControlBinding> m_Table;
    std::vector<DesktopKey> m_DesktopKeys;
    Watch m_Watch;
    mutable std::vector<Engine::UIButton*> m_Buttons;
};
} // namespace App
