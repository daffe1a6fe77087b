/*
 * Keeps one display mode and forwards it to at most one target: SetMode clamps, stores, counts and
 * passes on real changes, while SetTarget swaps the receiver and leaves the version alone.
 */
#include "engine/app/DisplaySettings.h"

#include "engine/app/Application.h"

#include <algorithm>

namespace Engine
{
DisplaySettings* DisplaySettings::Of(const Application& app)
{
    return app.GetSubsystem<DisplaySettings>();
}

void DisplaySettings::SetMode(const DisplayMode& mode)
{
    DisplayMode kept = mode;
    kept.Width = std::clamp(kept.Width, 320, 7680);
    kept.Height = std::clamp(kept.Height, 240, 4320);
    // Compared after clamping, so a width of 100 equals a kept 320.
    if (kept == m_Mode)
    {
        return;
    }
    m_Mode = kept;
    ++m_Version;
    if (m_Target != nullptr)
    {
        m_Target->ApplyDisplayMode(m_Mode);
    }
}

void DisplaySettings::SetTarget(IDisplayTarget* target, bool apply)
{
    m_Target = target;
    if (m_Target != nullptr && apply)
    {
        m_Target->ApplyDisplayMode(m_Mode);
    }
}
} // namespace Engine
