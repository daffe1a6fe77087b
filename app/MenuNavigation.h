#pragma once

#include "engine/app/Subsystem.h"
#include "engine/core/Math.h"
#include "engine/input/InputCodes.h"
#include "engine/ui/UIFocusNavigator.h"

#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class GameObject;
class UISelectable;
} // namespace Engine

namespace Framework
{
class UIGroup;
class UIForm;
} // namespace Framework

namespace App
{
// The menus by keyboard and pad. The focus lives on the topmost open form that takes input: a form
// with selectables that holds no touch joystick (the HUD while playing keeps the fighter's
// controls, but a prompt or the pause over it takes the keys). On that form the arrows, the d-pad
// and the left stick move the focus, Tab / Shift+Tab and the shoulders walk it in reading order,
// left and right step a focused slider, Enter and A press the focused control, Esc and B go back
// (the form's shown close, cancel or return button, the last one in the layout; on the result
// form only its pause view's continue, which Start presses too). The keys of locked controls (E, 1, 2 and
// their pad buttons) press the HUD's "Unlock" badge while it is shown and no such form is up. Every press
// goes through the UI's pointer path, so a covered or hidden button is never pressed.
//
// The outline shows from the first key or pad press and hides when the mouse moves. A new form
// takes the focus on its sure button (else the first control in reading order), and the stick must
// come back to the centre before it moves the focus on the new form. The stick's repeat runs on
// real time, so it works in the pause. One per application, made by Of; the per-frame part runs in
// the input step, after the InputSystem and the UI events.
class MenuNavigation final : public Engine::Subsystem
{
  public:
    static constexpr float StickDeadZone = 0.5f;
    static constexpr float StickRepeatDelaySeconds = 0.4f;
    static constexpr float StickRepeatSeconds = 0.15f;

    explicit MenuNavigation(Engine::Application& app);
    // The application's navigation, added on first use.
    static MenuNavigation& Of(Engine::Application& app);

    // A key or pad button went down: true when the menus took it (the caller then does nothing
    // else with it). Esc is taken whenever such a form is up, so it never pauses under one.
    bool OnKeyDown(Engine::Key key);
    bool OnPadButtonDown(Engine::GamepadButton button);
    // A pad went away: a run being played is paused as Esc pauses it (through the HUD's pause
    // button). True when it pressed the pause.
    bool OnPadRemoved();

    // The topmost open form that takes the keys and the pad; null when none does.
    Framework::UIForm* TopForm();
    Engine::UIFocusNavigator& Navigator() { return m_Navigator; }

    void OnInput() override;

  private:
    enum class Direction
    {
        None,
        Up,
        Down,
        Left,
        Right,
    };
    // Follows the top form; false when none takes input.
    bool Sync();
    bool Move(Direction direction);
    bool Walk(bool backwards);
    bool Press();
    bool Back();
    bool ShowsThePause();
    bool Badge(std::string_view badgePath);
    void ShowFrame();
    void FollowStick(float seconds);
    void OpenForms();

    Engine::Application& m_App;
    Engine::UIFocusNavigator m_Navigator;
    std::vector<Framework::UIGroup*> m_Groups;
    std::vector<Framework::UIForm*> m_Forms; // top first
    std::vector<Engine::UISelectable*> m_Selectables;
    Engine::Vec2 m_Mouse{0.0f};
    bool m_MouseSeen = false;
    Direction m_StickDirection = Direction::None;
    bool m_StickArmed = false;
    float m_StickRepeat = 0.0f;
};
} // namespace App
