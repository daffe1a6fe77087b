/*
 * Starts a slow motion on whichever camera is the main one at the time of the call; the shorter
 * overload only supplies the running application.
 */
#include "game/world/CamSlowMotionDelayUtility.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/entry/GameEntry.h"
#include "game/world/CamSlowMotionDelay.h"

namespace Quorvane
{
CamSlowMotionDelay* CamSlowMotionDelayUtility::CamSlow(Engine::Application& app, float delay)
{
    Engine::Camera* camera = Engine::Camera::Main(app);
    if (!camera)
    {
        Engine::Log::Warning("Slow motion needs a main camera; there is none.");
        return nullptr;
    }
    // Reusing an existing component matters, since a restart stops only the routines of that same
    // component.
    auto& slowMotion = camera->GetGameObject().GetOrAddComponent<CamSlowMotionDelay>();
    slowMotion.StartSlowMotionDelay(delay);
    // A non-null result does not prove that time is slowed, as an inactive or disabled component
    // ignores the request.
    return &slowMotion;
}
} // namespace Quorvane

namespace Quorvane
{
CamSlowMotionDelay* CamSlowMotionDelayUtility::CamSlow(float delay)
{
    return CamSlow(GameEntry::App(), delay);
}
} // namespace Quorvane
