/*
 * Connects the player's key bindings to the game's on-screen controls. Apply hands keys and pad
 * buttons to the live touch buttons and joysticks, which then read them on their own. Key and pad
 * events come in through OnKeyDown and OnPadButtonDown and are offered in turn to whoever may
 * claim them, ending with a click on a plain UI button. The help lines are built from the same
 * bindings, so they follow what the player changed.
 */
#include "app/ControlBindings.h"

#include "app/MenuNavigation.h"
#include "engine/app/Application.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/UIButton.h"
#include "game/data/OptionSettings.h"

#include <array>
#include <string_view>

namespace App
{
using Engine::GamepadButton;
using Engine::Key;

ControlBindings::ControlBindings() : m_Defaults(Quorvane::OptionSettings::DefaultBindings()) {}

const Engine::InputBindings& ControlBindings::Bindings(const Engine::Application& app) const
{
    const Engine::InputBindings* game = Engine::InputBindings::Of(app);
    return game != nullptr ? *game : m_Defaults;
}

void ControlBindings::Apply(Engine::Application& app) const
{
    // Without touch controls on screen there is nothing to hand keys to, so the walk over the
    // actions is skipped.
    Engine::TouchControls* controls = app.GetSubsystem<Engine::TouchControls>();
    if (!controls || (controls->ButtonCount() == 0 && controls->JoystickCount() == 0))
    {
        return;
    }
    const Engine::InputBindings& bindings = Bindings(app);
    for (const Engine::InputAction& a : bindings.Actions())
    {
        for (const std::string& control : a.Controls)
        {
            Engine::TouchButton* button = controls->FindButton(control);
            if (button == nullptr)
            {
                continue;
            }
            // Filled only while empty, so a key chosen by the layout stays. The action's default
            // goes here, not its current key; a change by the player travels separately in
            // ReboundKey.
            if (!button->KeyboardKey)
            {
                button->KeyboardKey = a.DefaultKey;
            }
            if (!button->PadButton && a.DefaultPad)
            {
                button->PadButton = a.DefaultPad;
            }
            // Written on each call, not only after a change: when the player goes back to the
            // default key, nullopt clears the earlier override.
            button->ReboundKey = a.KeyIsDefault() ? std::nullopt : std::optional<Key>(a.Key);
            button->ReboundPad = a.PadIsDefault() ? std::nullopt : a.Pad;
        }
    }
    // The position in this list is the index into the joystick's MoveKeys, so the order must stay
    // forward, back, left, right.
    static constexpr std::array<std::string_view, 4> MoveActions = {"MoveForward", "MoveBack", "MoveLeft",
                                                                    "MoveRight"};
    for (Engine::TouchJoystick* joystick : controls->Joysticks())
    {
        for (std::size_t i = 0; joystick != nullptr && i < MoveActions.size(); ++i)
        {
            if (const Engine::InputAction* move = bindings.Find(MoveActions[i]))
            {
                joystick->MoveKeys[i] = move->Key;
            }
        }
    }
}

bool ControlBindings::Click(Engine::Application& app, const std::string& control) const
{
    Engine::TouchControls* controls = app.GetSubsystem<Engine::TouchControls>();
    if (controls && controls->FindButton(control))
    {
        return false; // the touch button reads its key itself
    }
    // A scratch list kept as a member so its storage is reused between clicks; it is mutable
    // because the method is const. Its pointers are looked up afresh for each click and not relied
    // on afterwards.
    m_Buttons.clear();
    app.FindObjectsOfType<Engine::UIButton>(m_Buttons);
    for (Engine::UIButton* button : m_Buttons)
    {
        // Only the first enabled button of that name is pressed. Disabled ones are passed over, so
        // a hidden twin does not swallow the key. The return straight after Press means the list
        // is not read again once the button's handler has run.
        if (button->Enabled() && button->GetGameObject().Name() == control)
        {
            button->Press();
            return true;
        }
    }
    return false;
}

void ControlBindings::SetDesktopKey(Key key, std::function<void()> action)
{
    for (DesktopKey& d : m_DesktopKeys)
    {
        if (d.Key == key)
        {
            d.Action = std::move(action);
            return;
        }
    }
    m_DesktopKeys.push_back({key, std::move(action)});
}

bool ControlBindings::OnKeyDown(Engine::Application& app, Key key) const
{
    // The watcher is told before and after, even when nothing claims the key, so the two calls
    // bracket whatever clicks the key causes. The first argument tells key codes from pad codes,
    // which are both plain ints here.
    if (m_Watch)
        m_Watch(false, static_cast<int>(key), true);
    const bool done = KeyDownActions(app, key);
    if (m_Watch)
        m_Watch(false, static_cast<int>(key), false);
    return done;
}

bool ControlBindings::KeyDownActions(Engine::Application& app, Key key) const
{
    for (const DesktopKey& d : m_DesktopKeys)
    {
        // An entry with an empty action is passed over, and the key goes on to the menus and the
        // bindings.
        if (d.Key == key && d.Action)
        {
            d.Action();
            return true;
        }
    }
    const Engine::InputBindings& bindings = Bindings(app);
    // Comes before the menus, so that Enter or Esc can be bound instead of pressing or closing
    // something. Desktop keys have been served by now and can not be captured.
    if (bindings.IsCapturing())
    {
        return true; // the options form takes the key as the one to bind
    }
    if (MenuNavigation::Of(app).OnKeyDown(key))
    {
        return true;
    }
    const Engine::InputAction* action = bindings.ActionOfKey(key);
    return action != nullptr && ClickAction(app, *action);
}

bool ControlBindings::OnPadButtonDown(Engine::Application& app, GamepadButton button) const
{
    if (m_Watch)
        m_Watch(true, static_cast<int>(button), true);
    const bool done = PadButtonDownActions(app, button);
    if (m_Watch)
        m_Watch(true, static_cast<int>(button), false);
    return done;
}

// The same order as for keys, without the desktop step: a binding being captured, then the menus,
// then the action's controls.
bool ControlBindings::PadButtonDownActions(Engine::Application& app, GamepadButton button) const
{
    const Engine::InputBindings& bindings = Bindings(app);
    if (bindings.IsCapturing())
    {
        return true;
    }
    if (MenuNavigation::Of(app).OnPadButtonDown(button))
    {
        return true;
    }
    const Engine::InputAction* action = bindings.ActionOfPad(button);
    return action != nullptr && ClickAction(app, *action);
}

bool ControlBindings::ClickAction(Engine::Application& app, const Engine::InputAction& action) const
{
    bool clicked = false;
    for (const std::string& control : action.Controls)
    {
        // Click stands on the left of the || so that it runs for each control; the other way
        // round, the first success would skip the rest.
        clicked = Click(app, control) || clicked;
    }
    return clicked;
}

std::vector<HelpLine> ControlBindings::Help() const
{
    return HelpOf(m_Defaults);
}

std::vector<HelpLine> ControlBindings::Help(const Engine::Application& app) const
{
    return HelpOf(Bindings(app));
}

// Takes the bindings as an argument so that one builder serves both Help overloads, the defaults
// and those in force.
std::vector<HelpLine> ControlBindings::HelpOf(const Engine::InputBindings& bindings)
{
    std::vector<HelpLine> lines;
    std::string move;
    // Read in the order forward, left, back, right, so movement on W, A, S and D shows as "WASD".
    for (std::string_view name : {"MoveForward", "MoveLeft", "MoveBack", "MoveRight"})
    {
        if (const Engine::InputAction* a = bindings.Find(name))
        {
            move += Engine::KeyName(a->Key);
        }
    }
    lines.push_back({move + " / arrows / left stick", "Move and turn (the on-screen joystick)"});
    lines.push_back({"Mouse or touch", "Drag the joystick, tap the buttons"});
    for (const Engine::InputAction& a : bindings.Actions())
    {
        if (a.Controls.empty())
        {
            continue; // movement, above
        }
        std::string keys(Engine::KeyName(a.Key));
        // The pad part is added only for an action that has a pad button; the others show the key
        // alone.
        if (a.Pad)
        {
            keys += " / ";
            keys += Engine::GamepadButtonLabel(*a.Pad);
        }
        lines.push_back({keys, a.Label});
    }
    lines.push_back({"Arrows / D-pad / left stick", "Menus: move the focus"});
    lines.push_back({"Tab / Shift+Tab / RB / LB", "Menus: next / previous control"});
    lines.push_back({"Enter / A", "Menus: press the focused control (a prompt starts on its sure button)"});
    lines.push_back({"Esc / B", "Menus: back, close or cancel (pause screen: continue)"});
    std::string padlocks;
    // The order has to match the sentence below, which names transformation 2, skill 1 and skill 2
    // in turn.
    for (std::string_view name : {"Transform2", "Skill1", "Skill2"})
    {
        if (const Engine::InputAction* a = bindings.Find(name))
        {
            padlocks += padlocks.empty() ? "" : ", ";
            padlocks += Engine::KeyName(a->Key);
        }
    }
    lines.push_back({padlocks + " on a padlock", "Offer to unlock transformation 2, skill 1, skill 2"});
    lines.push_back({"F1", "This help"});
    lines.push_back({"F2", "Debug windows"});
    lines.push_back({"F3", "Debug windows: draw the nav mesh"});
    lines.push_back({"F11", "Full screen"});
    lines.push_back({"F12", "Screenshot into the data folder"});
    return lines;
}
} // namespace App
