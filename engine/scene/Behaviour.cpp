/*
 * Turns changes of object activity, of the enabled flag and of ownership into the lifecycle
 * callbacks. RefreshLive compares what the state should be with m_Live and, when they differ,
 * updates the application's live list and calls OnEnable or OnDisable. Routine calls go to the
 * application's routine runner with this behaviour as the owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine
{
// Reaches the application through the owning object, so that object must still exist; ~GameObject
// empties its component list in its body for this.
Behaviour::~Behaviour()
{
    // Only reached without OnRemovedFromObject when the whole application goes down.
    if (m_UpdateIndex >= 0)
    {
        GetApplication().RemoveLive(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const
{
    return m_Enabled && IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
    {
        return;
    }
    m_Enabled = enabled;
    // Before Awake only the flag is stored; the activity change that runs Awake applies it
    // afterwards.
    if (m_Awoken)
    {
        RefreshLive();
    }
}

void Behaviour::RefreshLive()
{
    GameObject& go = GetGameObject();
    bool shouldLive = m_Enabled && m_Awoken && go.ActiveInHierarchy() && !go.IsDestroying();
    if (shouldLive && !m_Live)
    {
        // Set before the callback, so an OnEnable that disables its behaviour re-enters here,
        // finds it live and gets the matching OnDisable.
        m_Live = true;
        GetApplication().AddLive(*this);
        OnEnable();
    }
    else if (!shouldLive && m_Live)
    {
        m_Live = false;
        GetApplication().RemoveLive(*this);
        OnDisable();
    }
}

void Behaviour::OnActiveInHierarchyChanged(bool active)
{
    if (active)
    {
        if (!m_Awoken)
        {
            // Set first, so an Awake that switches its object off and on again is not run twice.
            // Awake does not depend on m_Enabled.
            m_Awoken = true;
            Awake();
            if (!IsActiveInHierarchy())
            {
                return; // Awake deactivated its own object
            }
        }
        RefreshLive();
    }
    else
    {
        RefreshLive();
        GetApplication().Routines().StopAll(this);
    }
}

void Behaviour::OnRemovedFromObject()
{
    // RefreshLive can not serve here: when one component leaves an object that stays active, it
    // would still find that the behaviour should live.
    if (m_Live)
    {
        m_Live = false;
        GetApplication().RemoveLive(*this);
        OnDisable();
    }
    GetApplication().Routines().StopAll(this);
    if (m_Awoken)
    {
        OnDestroy();
        GetApplication().Routines().StopAll(this); // OnDestroy may not start new ones that outlive us
    }
}

RoutineHandle Behaviour::StartRoutine(std::string_view name, Routine routine)
{
    // Only activity counts, not m_Enabled: a disabled behaviour on an active object can start
    // routines.
    if (!GetGameObject().ActiveInHierarchy())
    {
        Log::Warning("Routine '{0}' can not start: object '{1}' is inactive.", name, GetGameObject().Name());
        return {};
    }
    return GetApplication().Routines().Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name)
{
    GetApplication().Routines().StopByName(this, name);
}

void Behaviour::StopRoutine(RoutineHandle handle)
{
    GetApplication().Routines().Stop(handle.Record());
}

void Behaviour::StopAllRoutines()
{
    GetApplication().Routines().StopAll(this);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const
{
    return GetApplication().Routines().IsRunning(this, name);
}

Engine::Time& Behaviour::Time() const
{
    return GetApplication().Time();
}

Engine::Random& Behaviour::Random() const
{
    return GetApplication().Random();
}
} // namespace Engine
