#pragma once

namespace Framework
{
// A framework service written outside the root and installed into one of its slots (the sound
// manager, the scene manager and the resource loader). The root updates it each frame after the
// event bus and shuts it down before the event bus.
class IRootService
{
  public:
    virtual ~IRootService() = default;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() {}
};
} // namespace Framework
