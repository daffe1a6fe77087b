/*
 * Links a state back to its machine through m_Fsm, which the Fsm constructor sets before it calls
 * any OnInit; in a state's own constructor the pointer is still null.
 */
#include "framework/fsm/FsmState.h"

#include "engine/core/Log.h"
#include "framework/fsm/Fsm.h"

#include <cassert>

namespace Framework
{
Fsm& FsmState::GetFsm() const
{
    assert(m_Fsm != nullptr && "The state belongs to no machine yet. Did you hand it to an Fsm?");
    return *m_Fsm;
}

bool FsmState::IsCurrent() const
{
    return m_Fsm != nullptr && m_Fsm->CurrentState() == this;
}

bool FsmState::ChangeState(std::type_index stateType)
{
    if (m_Fsm == nullptr)
    {
        Engine::Log::Error("A state that belongs to no machine can not change state.");
        return false;
    }
    return m_Fsm->ChangeState(stateType);
}
} // namespace Framework
