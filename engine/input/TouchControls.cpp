/*
 * Keeps the lists of live joysticks and buttons and steps them through input and motion each
 * frame. Controls add and remove themselves from OnEnable and OnDisable, which callbacks can
 * trigger in the middle of a walk. Removal therefore nulls the entry at once, and Compact erases
 * the nulls only when no walk is running. Lookups and counts skip nulls for the same reason.
 */
#include "engine/input/TouchControls.h"

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

namespace Engine
{
TouchControls::TouchControls(Application& app) : m_App(app)
{
    // Room to avoid early reallocation, not a limit.
    m_Joysticks.reserve(8);
    m_Buttons.reserve(32);
}

TouchJoystick* TouchControls::FindJoystick(std::string_view name) const
{
    for (TouchJoystick* j : m_Joysticks)
    {
        if (j && j->Name() == name)
            return j;
    }
    return nullptr;
}

TouchButton* TouchControls::FindButton(std::string_view name) const
{
    for (TouchButton* b : m_Buttons)
    {
        if (b && b->Name() == name)
            return b;
    }
    return nullptr;
}

std::size_t TouchControls::JoystickCount() const
{
    // Counts non-null entries, since size() would include controls removed during a walk.
    return static_cast<std::size_t>(
        std::count_if(m_Joysticks.begin(), m_Joysticks.end(), [](auto* j) { return j; }));
}

std::size_t TouchControls::ButtonCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_Buttons.begin(), m_Buttons.end(), [](auto* b) { return b; }));
}

void TouchControls::Add(TouchJoystick& joystick)
{
    // Adding twice keeps one entry, so a control is not stepped twice in a frame.
    if (std::find(m_Joysticks.begin(), m_Joysticks.end(), &joystick) == m_Joysticks.end())
        m_Joysticks.push_back(&joystick);
}

void TouchControls::Add(TouchButton& button)
{
    if (std::find(m_Buttons.begin(), m_Buttons.end(), &button) == m_Buttons.end())
        m_Buttons.push_back(&button);
}

void TouchControls::Remove(TouchJoystick& joystick)
{
    std::replace(m_Joysticks.begin(), m_Joysticks.end(), &joystick, static_cast<TouchJoystick*>(nullptr));
    m_NeedsCompact = true;
    Compact();
}

void TouchControls::Remove(TouchButton& button)
{
    std::replace(m_Buttons.begin(), m_Buttons.end(), &button, static_cast<TouchButton*>(nullptr));
    m_NeedsCompact = true;
    Compact();
}

void TouchControls::Compact()
{
    // m_Walking is a counter, so nested walks hold compaction back until the outermost one ends.
    if (m_Walking > 0 || !m_NeedsCompact)
    {
        return;
    }
    m_NeedsCompact = false;
    m_Joysticks.erase(std::remove(m_Joysticks.begin(), m_Joysticks.end(), nullptr), m_Joysticks.end());
    m_Buttons.erase(std::remove(m_Buttons.begin(), m_Buttons.end(), nullptr), m_Buttons.end());
}

void TouchControls::OnInput()
{
    const InputSystem* input = m_App.GetSubsystem<InputSystem>();
    const UIEventSystem* ui = m_App.GetSubsystem<UIEventSystem>();
    // Without a UI event system the canvas reference size stands in for the screen.
    const Vec2 screen = ui ? ui->ScreenSize() : Vec2(Canvas::ReferenceWidth, Canvas::ReferenceHeight);
    ++m_Walking;
    // Walks by index because a callback may add a control and reallocate the vector, which would
    // invalidate iterators. The size is read again each turn, so a control added meanwhile is
    // stepped in the same pass. Joysticks go first, so button callbacks see this frame's
    // deflection.
    for (std::size_t i = 0; i < m_Joysticks.size(); ++i)
    {
        if (TouchJoystick* j = m_Joysticks[i])
            j->UpdateInput(input, screen);
    }
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
    {
        if (TouchButton* b = m_Buttons[i])
            b->UpdateInput(input);
    }
    --m_Walking;
    Compact();
}

void TouchControls::OnUpdate(float dt, float /*unscaledDt*/)
{
    ++m_Walking;
    for (std::size_t i = 0; i < m_Joysticks.size(); ++i)
    {
        if (TouchJoystick* j = m_Joysticks[i])
            j->Drive(dt);
    }
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
    {
        if (TouchButton* b = m_Buttons[i])
            b->Drive(dt);
    }
    --m_Walking;
    Compact();
}
} // namespace Engine
