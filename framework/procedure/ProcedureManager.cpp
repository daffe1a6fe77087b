/*
 * Wraps one state machine whose states are the procedures and forwards calls to it. Initialize
 * must come before StartProcedure; until then the queries answer null or 0, and Update and
 * Shutdown do nothing.
 */
#include "framework/procedure/ProcedureManager.h"

#include "engine/core/Log.h"
#include "framework/fsm/Fsm.h"

namespace Framework
{
ProcedureManager::ProcedureManager() = default;

ProcedureManager::~ProcedureManager()
{
    Shutdown();
}

bool ProcedureManager::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures)
{
    if (m_Fsm)
    {
        Engine::Log::Error("The procedure manager is already initialized.");
        return false;
    }
    // Refused before a machine exists, so a later call with procedures can still succeed.
    if (procedures.empty())
    {
        Engine::Log::Error("The procedure manager needs at least one procedure.");
        return false;
    }
    std::vector<std::unique_ptr<FsmState>> states;
    states.reserve(procedures.size());
    for (auto& procedure : procedures)
    {
        // A vector of ProcedureBase pointers does not convert to one of FsmState pointers, so
        // ownership moves one by one, keeping the order.
        states.push_back(std::move(procedure));
    }
    m_Fsm = std::make_unique<Fsm>("Procedure", this, std::move(states));
    return true;
}

bool ProcedureManager::StartProcedure(std::type_index procedureType)
{
    if (!m_Fsm)
    {
        Engine::Log::Error("The procedure manager must be initialized before a procedure starts.");
        return false;
    }
    return m_Fsm->Start(procedureType);
}

ProcedureBase* ProcedureManager::CurrentProcedure() const
{
    // The downcast needs no check because Initialize accepts only ProcedureBase objects as states.
    return m_Fsm ? static_cast<ProcedureBase*>(m_Fsm->CurrentState()) : nullptr;
}

float ProcedureManager::CurrentProcedureTime() const
{
    return m_Fsm ? m_Fsm->CurrentStateTime() : 0.0f;
}

int ProcedureManager::ProcedureCount() const
{
    return m_Fsm ? m_Fsm->StateCount() : 0;
}

ProcedureBase* ProcedureManager::GetProcedure(std::type_index procedureType) const
{
    return m_Fsm ? static_cast<ProcedureBase*>(m_Fsm->GetState(procedureType)) : nullptr;
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds)
{
    if (m_Fsm)
    {
        m_Fsm->Update(elapseSeconds, realElapseSeconds);
    }
}

void ProcedureManager::Shutdown()
{
    if (m_Fsm)
    {
        // m_Fsm stays set, so Initialize is still refused afterwards, and the destructor calls the
        // machine's Shutdown again after an explicit one.
        m_Fsm->Shutdown();
    }
}
} // namespace Framework
