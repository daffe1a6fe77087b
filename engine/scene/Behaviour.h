#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine
{
class Collider;
class Random;
class Time;

// A component with a lifecycle and routines. The order, per object:
//   Awake        once, the first time the object is active in the hierarchy;
//   OnEnable     each time it becomes enabled and active (right after Awake the first time);
//   Start        once, before the first Update;
//   FixedUpdate  each fixed step (50 Hz of scaled time), before the physics step;
//   Update       each frame;   LateUpdate  each frame after animation and navigation;
//   OnDisable    each time it stops being enabled and active;
//   OnDestroy    once, when the object or the component is destroyed (if Awake ran).
// Trigger callbacks come after the physics step, to the behaviours of both objects.
// Routines belong to the behaviour: deactivating the object or destroying it ends them.
class Behaviour : public Component
{
  public:
    ~Behaviour() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine under a name and runs it at once up to its first wait. Several routines may
    // share a name; StopRoutine(name) ends all of them.
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    RoutineHandle StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    Engine::Time& Time() const;
    Engine::Random& Random() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

  protected:
    void OnActiveInHierarchyChanged(bool active) override;
    void OnRemovedFromObject() override;

  private:
    friend class Application;
    void RefreshLive();

    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Live = false;    // OnEnable has run without a matching OnDisable
    int m_UpdateIndex = -1; // slot in the application's update list
};
} // namespace Engine
