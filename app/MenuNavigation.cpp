/*
 * Lets keyboard and gamepad work the game's menus, which are otherwise pressed by pointer. Each
 * key or button first goes through Sync, which points the navigator at the front form that counts
 * as a menu; with one, the input moves the focus, presses or goes back, and without one it may
 * press a badge button. OnInput does the work that is not tied to a press: it hides the focus
 * frame when the mouse moves and turns the left stick into repeated moves. The handlers return
 * true when they have used the input.
 */
#include "app/MenuNavigation.h"

#include "engine/app/Application.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchJoystick.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISelectable.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/entry/ProcedureMain.h"
#include "game/forms/ResultForm.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace App
{
using Engine::GamepadButton;
using Engine::Key;
using Engine::UINavigation;

namespace
{
// The button a new form's focus starts on, the first of these that is reachable.
constexpr std::array<std::string_view, 5> SureButtons{"SureBtn", "GoOnBtn", "RestartBtn", "StartBtn",
                                                      "EnterBtn"};
// What Esc and B press: the last of the form's reachable buttons named so.
constexpr std::array<std::string_view, 3> BackSuffixes{"CloseBtn", "CancelBtn", "ReturnBtn"};

// One button that can be pressed by key or pad while no menu is up.
struct BadgeKey
{
    std::string_view Action; // its key and pad button as the player bound them
    Key KeyboardKey;         // else these
    GamepadButton PadButton;
    std::string_view Path; // below the form's root
};

constexpr std::array<BadgeKey, 3> Badges{{
    {"Transform2", Key::E, GamepadButton::RightShoulder, "FlyBtn2/Unlock"},
    {"Skill1", Key::Digit1, GamepadButton::East, "NormalButtons/Skill1/Unlock"},
    {"Skill2", Key::Digit2, GamepadButton::DpadLeft, "NormalButtons/Skill2/Unlock"},
}};

// Null when the application has no bindings or they lack this action; the callers then use the
// defaults of the table.
const Engine::InputAction* BoundAction(const Engine::Application& app, const BadgeKey& badge)
{
    const Engine::InputBindings* bindings = Engine::InputBindings::Of(app);
    return bindings != nullptr ? bindings->Find(badge.Action) : nullptr;
}

bool IsBadgeKey(const Engine::Application& app, const BadgeKey& badge, Key key)
{
    const Engine::InputAction* action = BoundAction(app, badge);
    // A bound action replaces the default and does not add to it: with Skill1 bound to another
    // key, Digit1 no longer presses its badge.
    return (action != nullptr ? action->Key : badge.KeyboardKey) == key;
}

bool IsBadgeButton(const Engine::Application& app, const BadgeKey& badge, GamepadButton button)
{
    const Engine::InputAction* action = BoundAction(app, badge);
    return action != nullptr ? action->Pad == button : badge.PadButton == button;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

Engine::GameObject* Shown(Engine::GameObject& root, std::string_view path)
{
    Engine::GameObject* go = root.Find(path);
    // ActiveInHierarchy also takes the parents into account, so a button inside a hidden panel
    // counts as not shown.
    return go != nullptr && go->ActiveInHierarchy() ? go : nullptr;
}

const Quorvane::ProcedureMain* RunOf(Engine::Application& app)
{
    // Null when there is no framework or when the current procedure is not a run, so callers use
    // it to ask whether a run is going on.
    auto* root = app.GetSubsystem<Framework::FrameworkRoot>();
    return root != nullptr
               ? dynamic_cast<const Quorvane::ProcedureMain*>(root->Procedure().CurrentProcedure())
               : nullptr;
}
} // namespace

// The UI event system is dereferenced here, so it must be registered with the application before
// the first call of Of.
MenuNavigation::MenuNavigation(Engine::Application& app)
    : m_App(app), m_Navigator(app, *app.GetSubsystem<Engine::UIEventSystem>())
{
}

MenuNavigation& MenuNavigation::Of(Engine::Application& app)
{
    if (auto* navigation = app.GetSubsystem<MenuNavigation>())
    {
        return *navigation;
    }
    return app.AddSubsystem<MenuNavigation>(app);
}

// Rebuilds m_Forms with the deepest-valued group first. The list is emptied before the framework
// is looked up, so no form of an earlier call stays in it when there is none.
void MenuNavigation::OpenForms()
{
    m_Forms.clear();
    auto* root = m_App.GetSubsystem<Framework::FrameworkRoot>();
    if (root == nullptr)
    {
        return;
    }
    m_Groups.clear();
    root->UI().GetAllUIGroups(m_Groups);
    // The sort is stable, so groups of equal depth keep the order the manager gave them.
    std::stable_sort(m_Groups.begin(), m_Groups.end(),
                     [](const Framework::UIGroup* a, const Framework::UIGroup* b)
                     { return a->Depth() > b->Depth(); });
    for (const Framework::UIGroup* group : m_Groups)
    {
        for (Framework::UIForm* form : group->UIForms())
        {
            if (form != nullptr && form->IsOpen())
            {
                m_Forms.push_back(form);
            }
        }
    }
}

Framework::UIForm* MenuNavigation::TopForm()
{
    OpenForms();
    for (Framework::UIForm* form : m_Forms)
    {
        Engine::GameObject& root = form->Root();
        // A form without anything selectable is passed over, and so is one with a touch joystick,
        // which belongs to play rather than to a menu. The search then goes on to the forms behind
        // it.
        if (root.ActiveInHierarchy() && root.GetComponentInChildren<Engine::UISelectable>(true) != nullptr &&
            root.GetComponentInChildren<Engine::TouchJoystick>(true) == nullptr)
        {
            return form;
        }
    }
    return nullptr;
}

bool MenuNavigation::Sync()
{
    Framework::UIForm* form = TopForm();
    Engine::GameObject* root = form != nullptr ? &form->Root() : nullptr;
    // Only a change of form resets the navigator. Disarming the stick makes the player let go of
    // it before it can move the focus in the new form.
    if (root != m_Navigator.Root())
    {
        m_Navigator.SetRoot(root);
        m_StickArmed = false;
    }
    if (root == nullptr)
    {
        return false;
    }
    // Done on each call, not just for a new form, because buttons can vanish or become unreachable
    // while the form stays open.
    m_Navigator.Validate(SureButtons);
    return true;
}

void MenuNavigation::ShowFrame()
{
    if (!m_Navigator.FrameVisible())
    {
        m_Navigator.SetFrameVisible(true);
    }
}

bool MenuNavigation::Move(Direction direction)
{
    if (!m_Navigator.FrameVisible())
    {
        ShowFrame(); // the first press shows where the focus is
        return true;
    }
    // A focused slider takes left and right for itself; the focus moves sideways only when
    // StepSlider reports that it did nothing.
    if ((direction == Direction::Left || direction == Direction::Right) &&
        m_Navigator.StepSlider(direction == Direction::Right ? 1 : -1))
    {
        return true;
    }
    switch (direction)
    {
    case Direction::Up:
        m_Navigator.Navigate(UINavigation::Up);
        break;
    case Direction::Down:
        m_Navigator.Navigate(UINavigation::Down);
        break;
    case Direction::Left:
        m_Navigator.Navigate(UINavigation::Left);
        break;
    case Direction::Right:
        m_Navigator.Navigate(UINavigation::Right);
        break;
    case Direction::None:
        break;
    }
    // The press counts as used even when the focus had nowhere to go, so a menu's arrow keys are
    // not offered on.
    return true;
}

bool MenuNavigation::Walk(bool backwards)
{
    if (!m_Navigator.FrameVisible())
    {
        ShowFrame();
        return true;
    }
    m_Navigator.Navigate(backwards ? UINavigation::Previous : UINavigation::Next);
    return true;
}

bool MenuNavigation::Press()
{
    // Unlike Move and Walk, the first press is not spent on showing the frame: it shows it and
    // submits at once.
    ShowFrame();
    m_Navigator.Submit();
    return true;
}

bool MenuNavigation::Back()
{
    Engine::GameObject* root = m_Navigator.Root();
    if (root == nullptr)
    {
        return false;
    }
    Framework::UIForm* form = TopForm();
    if (form != nullptr && dynamic_cast<const Quorvane::ResultForm*>(form->Logic()) != nullptr)
    {
        // The result leaves the run by its buttons only; its pause view goes on.
        if (ShowsThePause())
        {
            if (Engine::GameObject* goOn = Shown(*root, "Panel/GoOnBtn"))
            {
                Engine::UIDriver::Press(m_App, *goOn);
            }
        }
        // Used up in either case, so Back on a finished run's result does nothing and is not
        // passed on.
        return true;
    }
    m_Selectables.clear();
    root->GetComponentsInChildren<Engine::UISelectable>(m_Selectables);
    // Walks from the end, so the last match wins: among ShareCloseBtn, SureBtn and CancelBtn,
    // CancelBtn is pressed, and ShareCloseBtn only if CancelBtn can not be reached.
    for (auto it = m_Selectables.rbegin(); it != m_Selectables.rend(); ++it)
    {
        const std::string& name = (*it)->GetGameObject().Name();
        const bool back = std::any_of(BackSuffixes.begin(), BackSuffixes.end(),
                                      [&name](std::string_view suffix) { return EndsWith(name, suffix); });
        if (back && m_Navigator.IsReachable(**it))
        {
            Engine::UIDriver::Press(m_App, (*it)->GetGameObject());
            // One button per press: a second match must not be pressed too.
            break;
        }
    }
    // True even when no button matched, so Back does not fall through to other handling while a
    // menu is up.
    return true;
}

bool MenuNavigation::ShowsThePause()
{
    Framework::UIForm* form = TopForm();
    const Quorvane::ProcedureMain* run = RunOf(m_App);
    // The same form serves as result and as pause view; the run's IsGamePause flag tells them
    // apart.
    return form != nullptr && dynamic_cast<const Quorvane::ResultForm*>(form->Logic()) != nullptr &&
           run != nullptr && run->IsGamePause;
}

bool MenuNavigation::Badge(std::string_view badgePath)
{
    OpenForms();
    for (Framework::UIForm* form : m_Forms)
    {
        if (Engine::GameObject* badge = Shown(form->Root(), badgePath))
        {
            // Only the first form showing the badge is tried, and only a delivered click counts. A
            // hidden or blocked badge gives false, which leaves the key unclaimed.
            return Engine::UIDriver::Press(m_App, *badge) == Engine::UIClickResult::Delivered;
        }
    }
    return false;
}

bool MenuNavigation::OnKeyDown(Key key)
{
    if (!Sync())
    {
        for (const BadgeKey& badge : Badges)
        {
            if (IsBadgeKey(m_App, badge, key))
            {
                // The first matching row decides, so of two badges sharing a key only the earlier
                // one in the table is tried.
                return Badge(badge.Path);
            }
        }
        return false;
    }
    switch (key)
    {
    case Key::Enter:
        return Press();
    case Key::Escape:
        return Back();
    case Key::UpArrow:
        return Move(Direction::Up);
    case Key::DownArrow:
        return Move(Direction::Down);
    case Key::LeftArrow:
        return Move(Direction::Left);
    case Key::RightArrow:
        return Move(Direction::Right);
    case Key::Tab:
    {
        const auto* input = m_App.GetSubsystem<Engine::InputSystem>();
        return Walk(input != nullptr && (input->GetKey(Key::LeftShift) || input->GetKey(Key::RightShift)));
    }
    default:
        return false;
    }
}

bool MenuNavigation::OnPadButtonDown(GamepadButton button)
{
    // This split gives buttons two meanings: by default East is Skill1 and the right shoulder
    // Transform2 in play, while in a menu they go back and walk to the next control.
    if (!Sync())
    {
        for (const BadgeKey& badge : Badges)
        {
            if (IsBadgeButton(m_App, badge, button))
            {
                return Badge(badge.Path);
            }
        }
        return false;
    }
    switch (button)
    {
    case GamepadButton::South:
        return Press();
    case GamepadButton::East:
        return Back();
    case GamepadButton::DpadUp:
        return Move(Direction::Up);
    case GamepadButton::DpadDown:
        return Move(Direction::Down);
    case GamepadButton::DpadLeft:
        return Move(Direction::Left);
    case GamepadButton::DpadRight:
        return Move(Direction::Right);
    case GamepadButton::LeftShoulder:
        return Walk(true);
    case GamepadButton::RightShoulder:
        return Walk(false);
    case GamepadButton::Start:
        // Start is claimed only on the pause view, where Back presses GoOnBtn; on other menus it
        // returns false.
        return ShowsThePause() && Back(); // Start pauses and goes on again
    default:
        return false;
    }
}

// Pauses a run when a pad is lost by pressing the HUD's own PauseBtn. True only when that click
// was delivered.
bool MenuNavigation::OnPadRemoved()
{
    const Quorvane::ProcedureMain* run = RunOf(m_App);
    // The null test has to stay first, since the next two read the run. Sync comes last because it
    // also updates the navigator, which is not needed when an earlier test has settled the answer.
    if (run == nullptr || run->IsGamePause || run->ResultFormLogic() != nullptr || Sync())
    {
        return false; // no run being played, or a prompt or the pause is up already
    }
    const Framework::UIFormLogic* hud = run->GameFormLogic();
    Engine::GameObject* pause = hud != nullptr ? Shown(hud->GetGameObject(), "PauseBtn") : nullptr;
    return pause != nullptr && Engine::UIDriver::Press(m_App, *pause) == Engine::UIClickResult::Delivered;
}

void MenuNavigation::FollowStick(float seconds)
{
    const auto* input = m_App.GetSubsystem<Engine::InputSystem>();
    if (input == nullptr)
    {
        return;
    }
    const float x = input->GetAxis(Engine::GamepadAxis::LeftX);
    const float y = input->GetAxis(Engine::GamepadAxis::LeftY);
    Direction direction = Direction::None;
    if (std::max(std::abs(x), std::abs(y)) >= StickDeadZone)
    {
        // The stronger axis picks the direction and a tie goes sideways: past the dead zone, x 0.6
        // with y -0.8 gives Down, while 0.8 on both gives Right.
        direction = std::abs(x) >= std::abs(y) ? (x > 0.0f ? Direction::Right : Direction::Left)
                                               : (y > 0.0f ? Direction::Up : Direction::Down);
    }
    if (direction == Direction::None)
    {
        m_StickDirection = Direction::None;
        // Passing through the centre is the one thing that arms the stick, and it also makes the
        // next push count as a new one.
        m_StickArmed = true;
        return;
    }
    if (!m_StickArmed)
    {
        return; // held over from before this form: let go first
    }
    // A new direction moves at once and then waits the initial delay, even if the stick swung over
    // without passing the centre.
    if (direction != m_StickDirection)
    {
        m_StickDirection = direction;
        m_StickRepeat = StickRepeatDelaySeconds;
        Move(direction);
        return;
    }
    m_StickRepeat -= seconds;
    if (m_StickRepeat <= 0.0f)
    {
        // Adding rather than assigning keeps the overshoot: with 0.010 s left and a frame of 0.016
        // s, the next wait is 0.006 s shorter. At most one move is made per frame.
        m_StickRepeat += StickRepeatSeconds;
        Move(direction);
    }
}

void MenuNavigation::OnInput()
{
    if (auto* events = m_App.GetSubsystem<Engine::UIEventSystem>())
    {
        Engine::Vec2 mouse;
        if (events->PointerPosition(Engine::PointerInput::MouseId, mouse))
        {
            // Only a changed or first-seen position hides the frame. Otherwise a mouse lying still
            // would hide it again right after a key had shown it.
            if ((!m_MouseSeen || mouse != m_Mouse) && m_Navigator.FrameVisible())
            {
                m_Navigator.SetFrameVisible(false);
            }
            m_Mouse = mouse;
            m_MouseSeen = true;
        }
    }
    if (!Sync())
    {
        // Forgets the held direction, so no repeat is carried over from one menu to the next.
        m_StickDirection = Direction::None;
        return;
    }
    // Unscaled time keeps the repeat rate the same when the game's time scale is changed or
    // stopped.
    FollowStick(m_App.Time().UnscaledDeltaTime());
}
} // namespace App
