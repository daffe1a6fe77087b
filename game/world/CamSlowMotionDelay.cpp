/*
 * Runs the slow motion as a single routine, with m_Slowed recording that the time scale still has
 * to be put back. The normal end and OnDisable both finish through Restore.
 */
#include "game/world/CamSlowMotionDelay.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

namespace Quorvane
{
void CamSlowMotionDelay::StartSlowMotionDelay(float duration)
{
    // Ending the earlier routine keeps its Restore from cutting the new slow motion short: a 2
    // second call repeated after 1 second ends at 3, not at 2.
    StopAllRoutines();
    if (!IsActiveAndEnabled())
    {
        // A routine could not run here, and nothing would ever end the slow motion.
        Engine::Log::Warning("Slow motion is ignored on the inactive or disabled camera '{0}'.",
                             GetGameObject().Name());
        return;
    }
    StartRoutine(RoutineName, SlowMotionDelay(duration));
}

Engine::Routine CamSlowMotionDelay::SlowMotionDelay(float duration)
{
    Engine::Time& time = Time();
    time.SetTimeScale(SlowMotionTimeScale);
    m_Slowed = true;
    const double start = time.RealTimeSinceStartup();
    // Scaled time would stretch the wait fivefold at a scale of 0.2. A duration of 0 or less skips
    // the loop and restores at once.
    while (time.RealTimeSinceStartup() - start < static_cast<double>(duration))
    {
        co_await Engine::NextFrame{};
    }
    Restore();
}

void CamSlowMotionDelay::Restore()
{
    // Without this check, disabling an idle component would overwrite a time scale set elsewhere.
    if (m_Slowed)
    {
        m_Slowed = false;
        Time().SetTimeScale(1.0f);
    }
}

void CamSlowMotionDelay::OnDisable()
{
    StopAllRoutines();
    Restore();
}

void CamSlowMotionDelay::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "slowMotionTimeScale", SlowMotionTimeScale, context);
}
} // namespace Quorvane
