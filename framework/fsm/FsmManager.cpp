/*
 * Owns named machines in creation order and erases none of them while Update walks the list. A
 * machine destroyed meanwhile is shut down at once but keeps its slot until Sweep drops it at the
 * end of the outermost Update; in between, lookups, counts and name checks pass over it as if it
 * were gone.
 */
#include "framework/fsm/FsmManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Framework
{
FsmManager::~FsmManager()
{
    Shutdown();
}

Fsm* FsmManager::CreateFsm(std::string name, Engine::Object* owner,
                           std::vector<std::unique_ptr<FsmState>> states)
{
    if (name.empty())
    {
        Engine::Log::Error("FSM name is invalid.");
        return nullptr;
    }
    if (HasFsm(name))
    {
        Engine::Log::Error("FSM '{0}' already exists.", name);
        return nullptr;
    }
    m_Fsms.push_back(std::make_unique<Fsm>(std::move(name), owner, std::move(states)));
    return m_Fsms.back().get();
}

Fsm* FsmManager::GetFsm(std::string_view name) const
{
    for (const auto& fsm : m_Fsms)
    {
        // Skipping a shut-down machine frees its name: CreateFsm can use it again while the old
        // machine still waits for Sweep.
        if (fsm && !fsm->IsDestroyed() && fsm->Name() == name)
        {
            return fsm.get();
        }
    }
    return nullptr;
}

void FsmManager::GetAllFsms(std::vector<Fsm*>& out) const
{
    for (const auto& fsm : m_Fsms)
    {
        if (fsm && !fsm->IsDestroyed())
        {
            out.push_back(fsm.get());
        }
    }
}

int FsmManager::Count() const
{
    return static_cast<int>(std::count_if(m_Fsms.begin(), m_Fsms.end(),
                                          [](const std::unique_ptr<Fsm>& fsm)
                                          { return fsm && !fsm->IsDestroyed(); }));
}

bool FsmManager::DestroyFsm(std::string_view name)
{
    Fsm* fsm = GetFsm(name);
    return fsm != nullptr && DestroyFsm(*fsm);
}

bool FsmManager::DestroyFsm(Fsm& fsm)
{
    auto it = std::find_if(m_Fsms.begin(), m_Fsms.end(),
                           [&](const std::unique_ptr<Fsm>& f) { return f.get() == &fsm; });
    if (it == m_Fsms.end() || fsm.IsDestroyed())
    {
        return false;
    }
    fsm.Shutdown();
    if (m_Updating > 0)
    {
        m_HasHoles = true; // freed after the loop: its state may be on the stack
    }
    else
    {
        m_Fsms.erase(it);
    }
    return true;
}

void FsmManager::Update(float elapseSeconds, float realElapseSeconds)
{
    ++m_Updating;
    // Taken once, so machines added by a callback wait for the next Update. The loop uses an index
    // because such an addition may reallocate the vector; the machines themselves do not move.
    const std::size_t count = m_Fsms.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Fsm* fsm = m_Fsms[i].get();
        if (fsm != nullptr && !fsm->IsDestroyed())
        {
            fsm->Update(elapseSeconds, realElapseSeconds);
        }
    }
    --m_Updating;
    // A nested Update must not erase under the outer loop: at a depth of 2 the inner call lowers
    // the count to 1 and leaves the sweep to the outer one.
    if (m_Updating == 0 && m_HasHoles)
    {
        Sweep();
    }
}

void FsmManager::Sweep()
{
    m_HasHoles = false;
    m_Fsms.erase(std::remove_if(m_Fsms.begin(), m_Fsms.end(),
                                [](const std::unique_ptr<Fsm>& fsm) { return !fsm || fsm->IsDestroyed(); }),
                 m_Fsms.end());
}

void FsmManager::Shutdown()
{
    // The index is tested and then lowered, so three machines are visited as 2, 1, 0 and an empty
    // list not at all.
    for (std::size_t i = m_Fsms.size(); i-- > 0;)
    {
        if (m_Fsms[i])
        {
            m_Fsms[i]->Shutdown();
        }
    }
    if (m_Updating == 0)
    {
        m_Fsms.clear();
    }
    else
    {
        m_HasHoles = true;
    }
}
} // namespace Framework
