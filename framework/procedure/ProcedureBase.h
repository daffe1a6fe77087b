#pragma once

#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmState.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Framework
{
// Base of the game's procedures, the states of the top-level machine run by the procedure manager.
// The manager owns every procedure, makes each once, and re-enters the same object every visit.
//
// Callbacks (see FsmState): OnInit once when the manager is initialised; OnEnter on each entry;
// OnUpdate(elapseSeconds, realElapseSeconds) every frame while current (scaled and unscaled
// seconds); OnLeave(isShutdown) when the next procedure is entered or the game shuts down; OnDestroy
// once at shutdown. ChangeState<T>() leaves this procedure and enters T before it returns; call it
// from OnUpdate (or OnEnter) and return right after.
//
// Procedure data is the values handed from one procedure to the next ("NextSceneId"): it belongs to
// the machine, so it stays across changes until removed. Reads of an absent name, or of a name that
// holds another type, give no value.
class ProcedureBase : public FsmState
{
  public:
    ~ProcedureBase() override = default;

    void SetData(std::string_view name, int value) { GetFsm().SetData(name, value); }
    void SetData(std::string_view name, float value) { GetFsm().SetData(name, value); }
    void SetData(std::string_view name, bool value) { GetFsm().SetData(name, value); }
    void SetData(std::string_view name, std::string value) { GetFsm().SetData(name, std::move(value)); }
    void SetData(std::string_view name, const char* value) { GetFsm().SetData(name, std::string(value)); }
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Engine::Object, T>>>
    void SetData(std::string_view name, std::shared_ptr<T> value)
    {
        GetFsm().SetData(name, std::shared_ptr<Engine::Object>(std::move(value)));
    }

    // T is int, float, bool, std::string or std::shared_ptr<Engine::Object>.
    template <typename T> std::optional<T> GetData(std::string_view name) const
    {
        return GetFsm().GetData<T>(name);
    }
    // An object value of type T, or null.
    template <typename T> std::shared_ptr<T> GetObjectData(std::string_view name) const
    {
        return std::dynamic_pointer_cast<T>(GetData<std::shared_ptr<Engine::Object>>(name).value_or(nullptr));
    }
    bool HasData(std::string_view name) const { return GetFsm().HasData(name); }
    bool RemoveData(std::string_view name) { return GetFsm().RemoveData(name); }

  protected:
    template <typename T> bool ChangeState()
    {
        static_assert(std::is_base_of_v<ProcedureBase, T>, "Procedures change only to other procedures.");
        return FsmState::ChangeState<T>();
    }
};
} // namespace Framework
