#pragma once

#include "engine/core/Object.h"
#include "framework/procedure/ProcedureBase.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Framework
{
class Fsm;

// The procedure manager (the "Procedure" service): the game's top-level state machine. Exactly one
// procedure is current once started; the framework root updates it first every frame.
//
// Initialize takes the procedures (owned from then on, each made once) and calls their OnInit in
// list order; StartProcedure<T> enters the entrance procedure. Shutdown calls OnLeave(true) on the
// current procedure, then OnDestroy on every procedure in list order; it runs once, and the
// destructor runs it when nobody did. Procedure pointers stay valid until the manager is destroyed.
class ProcedureManager : public Engine::Object
{
  public:
    ProcedureManager();
    ~ProcedureManager() override;
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Once; false (with an error) when called again or with no procedures.
    bool Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);
    bool IsInitialized() const { return m_Fsm != nullptr; }

    bool StartProcedure(std::type_index procedureType);
    template <typename T> bool StartProcedure() { return StartProcedure(std::type_index(typeid(T))); }

    ProcedureBase* CurrentProcedure() const;
    // Scaled seconds since the current procedure was entered; 0 before the start.
    float CurrentProcedureTime() const;
    int ProcedureCount() const;
    ProcedureBase* GetProcedure(std::type_index procedureType) const;
    template <typename T> T* GetProcedure() const
    {
        return static_cast<T*>(GetProcedure(std::type_index(typeid(T))));
    }
    template <typename T> bool HasProcedure() const { return GetProcedure<T>() != nullptr; }

    // The machine behind the procedures (its data is the procedure data); null before Initialize.
    Fsm* GetFsm() const { return m_Fsm.get(); }

    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

  private:
    std::unique_ptr<Fsm> m_Fsm;
};
} // namespace Framework
