/*
 * Turns key presses into a number of recorded frames per shown frame, with the fraction carried
 * over from call to call.
 */
#include "app/ReplayViewer.h"

#include <algorithm>
#include <cmath>

namespace App
{
bool ReplayViewer::OnKey(Engine::Key key)
{
    using Engine::Key;
    switch (key)
    {
    case Key::Space:
        m_Paused = !m_Paused;
        m_Owed = 0.0f;
        return true;
    case Key::RightArrow:
        if (m_Paused)
            m_Step = true;
        return true;
    case Key::UpArrow:
        m_Speed = std::min(m_Speed * 2.0f, MaxSpeed);
        return true;
    case Key::DownArrow:
        m_Speed = std::max(m_Speed * 0.5f, MinSpeed);
        m_Owed = 0.0f;
        return true;
    default:
        return false;
    }
}

int ReplayViewer::FramesToPlay()
{
    if (m_Paused)
    {
        const bool step = m_Step;
        m_Step = false;
        return step ? 1 : 0;
    }
    // At half speed the calls give 0, 1, 0, 1: the sum reaches 0.5, then 1.0, of which the whole
    // frame is taken.
    m_Owed += m_Speed;
    const float whole = std::floor(m_Owed);
    m_Owed -= whole;
    return static_cast<int>(whole);
}
} // namespace App
