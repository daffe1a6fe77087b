#pragma once

namespace Corvath
{
// Base of the library's own components: created, updated by an owner that chooses to, shut down.
class ComponentBase
{
  public:
    virtual ~ComponentBase() = default;
    virtual void OnCreate() {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void Shutdown() {}
};
} // namespace Corvath
