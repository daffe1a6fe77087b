#include "app/ControlBindings.h"

#include "app/MenuNavigation.h"
#include "engine/app/Application.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/UIButton.h"

namespace App
{
using Engine::GamepadButton;
using Engine::Key;

std::vector<ControlBinding> ControlBindings::Defaults()
{
    return {
        {"JumpBtn", Key::Space, GamepadButton::South, "Jump"},
        {"Attack1Btn", Key::J, GamepadButton::West, "Attack 1"},
        {"Attack2Btn", Key::K, GamepadButton::North, "Attack 2"},
        {"AttackBtn", Key::J, GamepadButton::West, "Attack in flight"},
        {"Skill1Btn", Key::Digit1, GamepadButton::East, "Skill 1"},
        {"Skill2Btn", Key::Digit2, GamepadButton::DpadLeft, "Skill 2"},
        {"Skill3Btn", Key::Digit3, GamepadButton::DpadRight, "Skill 3"},
        {"FlyBtn", Key::Q, GamepadButton::LeftShoulder, "Transformation 1"},
        {"FlyBtn2", Key::E, GamepadButton::RightShoulder, "Transformation 2"},
        {"UpBtn", Key::R, GamepadButton::DpadUp, "Climb (flight)"},
        {"DownBtn", Key::F, GamepadButton::DpadDown, "Descend (flight)"},
        {"PauseBtn", Key::Escape, GamepadButton::Start, "Pause"},
        {"StoreBtn", Key::B, std::nullopt, "Outfit store (main menu)"},
    };
}

void ControlBindings::Apply(Engine::Application& app) const
{
    Engine::TouchControls* controls = app.GetSubsystem<Engine::TouchControls>();
    if (!controls || controls->ButtonCount() == 0)
    {
        return;
    }
    for (const ControlBinding& b : m_Table)
    {
        if (Engine::TouchButton* button = controls->FindButton(b.Control))
        {
            if (!button->KeyboardKey)
            {
                button->KeyboardKey = b.Key;
            }
            if (!button->PadButton && b.Pad)
            {
                button->PadButton = b.Pad;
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
    m_Buttons.clear();
    app.FindObjectsOfType<Engine::UIButton>(m_Buttons);
    for (Engine::UIButton* button : m_Buttons)
    {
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
        if (d.Key == key && d.Action)
        {
            d.Action();
            return true;
        }
    }
    if (MenuNavigation::Of(app).OnKeyDown(key))
    {
        return true;
    }
    bool clicked = false;
    for (const ControlBinding& b : m_Table)
    {
        if (b.Key == key)
        {
            clicked = Click(app, b.Control) || clicked;
        }
    }
    return clicked;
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

bool ControlBindings::PadButtonDownActions(Engine::Application& app, GamepadButton button) const
{
    if (MenuNavigation::Of(app).OnPadButtonDown(button))
    {
        return true;
    }
    bool clicked = false;
    for (const ControlBinding& b : m_Table)
    {
        if (b.Pad && *b.Pad == button)
        {
            clicked = Click(app, b.Control) || clicked;
        }
    }
    return clicked;
}

std::vector<HelpLine> ControlBindings::Help() const
{
    static constexpr const char* PadNames[] = {"A",        "B",          "X",          "Y",          "LB",
                                               "RB",       "Back",       "Start",      "L3",         "R3",
                                               "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
    std::vector<HelpLine> lines;
    lines.push_back({"WASD / arrows / left stick", "Move and turn (the on-screen joystick)"});
    lines.push_back({"Mouse or touch", "Drag the joystick, tap the buttons"});
    for (const ControlBinding& b : m_Table)
    {
        std::string keys(Engine::KeyName(b.Key));
        if (b.Pad)
        {
            keys += " / ";
            keys += PadNames[static_cast<int>(*b.Pad)];
        }
        bool duplicate = false;
        for (const HelpLine& l : lines)
        {
            duplicate = duplicate || (l.Keys == keys && l.Action == b.Action);
        }
        if (!duplicate)
        {
            lines.push_back({keys, b.Action});
        }
    }
    lines.push_back({"Arrows / D-pad / left stick", "Menus: move the focus"});
    lines.push_back({"Tab / Shift+Tab / RB / LB", "Menus: next / previous control"});
    lines.push_back({"Enter / A", "Menus: press the focused control (a prompt starts on its sure button)"});
    lines.push_back({"Esc / B", "Menus: back, close or cancel (pause screen: continue)"});
    lines.push_back({"E, 1, 2 on a padlock", "Offer to unlock transformation 2, skill 1, skill 2"});
    lines.push_back({"F1", "This help"});
    lines.push_back({"F2", "Debug windows"});
    lines.push_back({"F3", "Debug windows: draw the nav mesh"});
    lines.push_back({"F11", "Full screen"});
    lines.push_back({"F12", "Screenshot into the data folder"});
    return lines;
}
} // namespace App
