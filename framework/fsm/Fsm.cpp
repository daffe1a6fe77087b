/*
 * Runs one state at a time out of a list fixed at construction. A change of state has a fixed
 * sequence: the old state's OnLeave, the release of its subscriptions, then the new current
 * pointer and zeroed time, and OnEnter last. Two flags guard re-entry: m_Leaving refuses a change
 * while OnLeave runs, and m_Destroyed lets Shutdown run once and bars a later Start.
 */
#include "framework/fsm/Fsm.h"

#include "engine/core/Log.h"
#include "framework/utility/Demangle.h"

#include <algorithm>

namespace Framework
{
Fsm::Fsm(std::string name, Engine::Object* owner, std::vector<std::unique_ptr<FsmState>> states)
    : m_Name(std::move(name)), m_Owner(owner)
{
    for (auto& state : states)
    {
        if (!state)
        {
            Engine::Log::Error("FSM '{0}' was given an empty state.", m_Name);
            continue;
        }
        const FsmState& added = *state;
        const std::type_index type(typeid(added));
        if (GetState(type) != nullptr)
        {
            Engine::Log::Error("FSM '{0}' already has a state of type '{1}'; the second is dropped.", m_Name,
                               Demangle(type));
            continue;
        }
        // Set before any OnInit runs, so a state can reach its machine there. The OnInit calls
        // have a loop of their own so that GetState already finds every kept state.
        state->m_Fsm = this;
        m_States.push_back(std::move(state));
    }
    // Index loop: OnInit may not add states, but it may read the list.
    for (std::size_t i = 0; i < m_States.size(); ++i)
    {
        m_States[i]->OnInit();
    }
}

Fsm::~Fsm()
{
    Shutdown();
}

FsmState* Fsm::GetState(std::type_index stateType) const
{
    for (const auto& state : m_States)
    {
        // typeid on the reference gives the dynamic type, so only an exact match counts: asking
        // for a base class does not find a state derived from it.
        const FsmState& candidate = *state;
        if (std::type_index(typeid(candidate)) == stateType)
        {
            return state.get();
        }
    }
    return nullptr;
}

std::string Fsm::StateName(std::type_index stateType) const
{
    return Demangle(stateType);
}

bool Fsm::Start(std::type_index stateType)
{
    if (m_Destroyed)
    {
        Engine::Log::Error("FSM '{0}' is shut down and can not start.", m_Name);
        return false;
    }
    if (m_Current != nullptr)
    {
        Engine::Log::Error("FSM '{0}' is already running.", m_Name);
        return false;
    }
    FsmState* state = GetState(stateType);
    if (state == nullptr)
    {
        Engine::Log::Error("FSM '{0}' can not start state '{1}' which does not exist.", m_Name,
                           StateName(stateType));
        return false;
    }
    m_Current = state;
    m_CurrentStateTime = 0.0f;
    state->OnEnter();
    return true;
}

bool Fsm::ChangeState(std::type_index stateType)
{
    if (m_Current == nullptr)
    {
        Engine::Log::Error("FSM '{0}' is not running and can not change state.", m_Name);
        return false;
    }
    if (m_Leaving)
    {
        Engine::Log::Error("FSM '{0}' can not change state while a state is being left.", m_Name);
        return false;
    }
    // Looked up before anything is left, so an unknown type keeps the current state as it was. The
    // current state's own type is accepted: it is left and entered again with its time at 0.
    FsmState* next = GetState(stateType);
    if (next == nullptr)
    {
        Engine::Log::Error("FSM '{0}' can not change to state '{1}' which does not exist.", m_Name,
                           StateName(stateType));
        return false;
    }
    m_Leaving = true;
    m_Current->OnLeave(false);
    m_Current->m_Subscriptions.Release();
    // Cleared before OnEnter, which may itself call ChangeState; that nested change finishes
    // before this call returns.
    m_Leaving = false;
    m_Current = next;
    m_CurrentStateTime = 0.0f;
    next->OnEnter();
    return true;
}

void Fsm::Update(float elapseSeconds, float realElapseSeconds)
{
    if (m_Current == nullptr)
    {
        return;
    }
    // After two updates of 0.25 since entry, the second OnUpdate reads a state time of 0.5. A
    // state entered from inside OnUpdate gets its own first OnUpdate on the next call.
    m_CurrentStateTime += elapseSeconds;
    m_Current->OnUpdate(elapseSeconds, realElapseSeconds);
}

void Fsm::Shutdown()
{
    if (m_Destroyed)
    {
        return;
    }
    // Set first, so that a Shutdown called from OnLeave or OnDestroy returns at once and a Start
    // from there is refused.
    m_Destroyed = true;
    if (m_Current != nullptr)
    {
        m_Leaving = true;
        m_Current->OnLeave(true);
        m_Current->m_Subscriptions.Release();
        m_Leaving = false;
        m_Current = nullptr;
        m_CurrentStateTime = 0.0f;
    }
    for (std::size_t i = 0; i < m_States.size(); ++i)
    {
        m_States[i]->OnDestroy();
    }
}

void Fsm::SetData(std::string_view name, DataValue value)
{
    auto it = m_Data.find(name);
    if (it == m_Data.end())
    {
        m_Data.emplace(std::string(name), std::move(value));
    }
    else
    {
        it->second = std::move(value);
    }
}

bool Fsm::RemoveData(std::string_view name)
{
    auto it = m_Data.find(name);
    if (it == m_Data.end())
    {
        return false;
    }
    m_Data.erase(it);
    return true;
}
} // namespace Framework
