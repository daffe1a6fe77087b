#pragma once

namespace Engine
{
class Application;
}

namespace Quorvane
{
class CamSlowMotionDelay;

// One call for a slow motion of the main camera. Stateless.
class CamSlowMotionDelayUtility
{
  public:
    // Gets or adds a CamSlowMotionDelay on the main camera's object and starts a slow motion of
    // `delay` seconds of real time on it. Returns the component, or nullptr (with a warning) when
    // there is no main camera.
    static CamSlowMotionDelay* CamSlow(Engine::Application& app, float delay);
    // The same in the running game (GameEntry::App()).
    static CamSlowMotionDelay* CamSlow(float delay);
};
} // namespace Quorvane
