#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventSubscriptions.h"

#include <typeindex>
#include <typeinfo>

namespace Framework
{
class Fsm;

// One state of an Fsm. The machine owns its states, makes each once and reuses it every time it is
// entered, so a state resets whatever it keeps per visit in OnEnter.
//
// Callbacks, per machine:
//   OnInit        once for every state, in list order, when the machine is made;
//   OnEnter       each time the state becomes current;
//   OnUpdate      each update of the machine while the state is current (after the state time grew);
//   OnLeave       when another state is entered (false) or the machine shuts down (true);
//   OnDestroy     once for every state, in list order, when the machine shuts down.
// ChangeState may be called from OnEnter and OnUpdate (and from outside); it leaves this state and
// enters the next one before it returns, so the caller should return right after it.
// What a state subscribes through Subscriptions() lasts until it is left: the machine releases the
// set right after OnLeave.
class FsmState : public Engine::Object
{
  public:
    ~FsmState() override = default;

    // The machine this state belongs to; valid from OnInit until the machine is destroyed.
    Fsm& GetFsm() const;
    bool HasFsm() const { return m_Fsm != nullptr; }
    bool IsCurrent() const;

  protected:
    friend class Fsm;

    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(bool /*isShutdown*/) {}
    virtual void OnDestroy() {}

    // Leaves the current state and enters the state of that type; false (with an error in the log)
    // when the machine has no such state or is not running.
    bool ChangeState(std::type_index stateType);
    template <typename T> bool ChangeState() { return ChangeState(std::type_index(typeid(T))); }

    // The subscriptions of the current visit.
    EventSubscriptions& Subscriptions() { return m_Subscriptions; }

  private:
    Fsm* m_Fsm = nullptr;
    EventSubscriptions m_Subscriptions;
};
} // namespace Framework
