#pragma once

namespace Engine
{
class Scene;

// An engine or framework service that takes part in the frame. The Application calls each hook of
// every subsystem in registration order, at the points given in Application::Tick.
class Subsystem
{
  public:
    virtual ~Subsystem() = default;

    virtual void OnInput() {}
    // One fixed step of `dt` seconds, after the behaviours' FixedUpdate (the physics step).
    virtual void OnFixedStep(float /*dt*/) {}
    // After the behaviours' Update (the framework's services).
    virtual void OnUpdate(float /*dt*/, float /*unscaledDt*/) {}
    virtual void OnAnimate(float /*dt*/) {}
    virtual void OnNavigate(float /*dt*/) {}
    // After the behaviours' LateUpdate.
    virtual void OnLateUpdate(float /*dt*/) {}
    virtual void OnRender() {}
    virtual void OnSceneCreated(Scene& /*scene*/) {}
    // Before the scene's objects are destroyed.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};
} // namespace Engine
