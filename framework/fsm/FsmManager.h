#pragma once

#include "engine/core/Object.h"
#include "framework/fsm/Fsm.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
// The state machine service (the "Fsm" service): makes, finds, updates and destroys named state
// machines for game code (the procedure manager runs its own). It owns every machine it makes;
// a machine pointer goes stale when DestroyFsm or Shutdown destroys it.
//
// Update runs every running machine once, in the order they were made. A machine made during Update
// is first updated on the next one; a machine destroyed during Update is shut down at once and
// freed when the loop is over.
class FsmManager : public Engine::Object
{
  public:
    FsmManager() = default;
    ~FsmManager() override;
    FsmManager(const FsmManager&) = delete;
    FsmManager& operator=(const FsmManager&) = delete;

    // Null (with an error) when the name is empty or taken.
    Fsm* CreateFsm(std::string name, Engine::Object* owner, std::vector<std::unique_ptr<FsmState>> states);
    bool HasFsm(std::string_view name) const { return GetFsm(name) != nullptr; }
    Fsm* GetFsm(std::string_view name) const;
    void GetAllFsms(std::vector<Fsm*>& out) const;
    int Count() const;
    // Shuts the machine down (OnLeave(true), OnDestroy) and frees it; false when there is none.
    bool DestroyFsm(std::string_view name);
    bool DestroyFsm(Fsm& fsm);

    void Update(float elapseSeconds, float realElapseSeconds);
    // Destroys every machine, newest first.
    void Shutdown();

  private:
    void Sweep();

    std::vector<std::unique_ptr<Fsm>> m_Fsms; // a destroyed machine waits here as null during Update
    int m_Updating = 0;
    bool m_HasHoles = false;
};
} // namespace Framework
