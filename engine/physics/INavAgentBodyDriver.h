#pragma once

namespace Engine
{
// Implemented by the navigation agent: whether it drives its object's motion now (enabled on an
// active object). A rigid body added to an object whose agent already drives it starts kinematic
// (see INavAgentBodyLink).
class INavAgentBodyDriver
{
  public:
    virtual ~INavAgentBodyDriver() = default;
    virtual bool DrivesBody() const = 0;
};
} // namespace Engine
