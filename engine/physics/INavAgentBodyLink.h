#pragma once

namespace Engine
{
// Implemented by a component that simulates its object's motion (the physics rigid body), so that
// a NavMeshAgent on the same object can take that motion over: while the agent is enabled on an
// active object, the agent moves the transform and the body must follow it kinematically; when the
// agent is disabled (a knock-down throws the monster), the body simulates again from where the
// object stands.
//
// The agent finds the link with GetComponent<INavAgentBodyLink>() at the moment it is enabled or
// disabled and calls SetNavAgentControl; it keeps no pointer to it. It does not call it while the
// object is being destroyed. A body added after the agent is already enabled asks the agent itself,
// through INavAgentBodyDriver. Physics owns both sides' interfaces, so it knows no navigation type.
class INavAgentBodyLink
{
  public:
    virtual ~INavAgentBodyLink() = default;
    // true: an agent drives the object (be kinematic); false: it no longer does.
    virtual void SetNavAgentControl(bool agentDrives) = 0;
};
} // namespace Engine
