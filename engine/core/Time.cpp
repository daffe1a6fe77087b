/*
 * Keeps scaled and unscaled time side by side: at time scale 0 game time stands still while real
 * time and the frame count run on.
 */
#include "engine/core/Time.h"

namespace Engine
{
void Time::BeginFrame(float frameSeconds)
{
    ++m_FrameCount;
    m_UnscaledDeltaTime = frameSeconds;
    m_DeltaTime = frameSeconds * m_TimeScale;
    m_GameTime += m_DeltaTime;
    m_RealTime += frameSeconds;
}

void Time::BeginFixedStep()
{
    m_InFixedStep = true;
}

void Time::AdvanceFixedStep()
{
    ++m_FixedStepCount;
}

void Time::EndFixedStep()
{
    m_InFixedStep = false;
}
} // namespace Engine
