#pragma once

#include "engine/core/Object.h"
#include "framework/fsm/FsmState.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace Framework
{
// A finite state machine: a fixed list of states of distinct types (owned), one current state, and
// typed data by name that stays while states change (the procedure data "NextSceneId" lives here).
// Made by the Fsm service or by the procedure manager; main thread only.
//
// Order: the constructor calls OnInit of every state in list order. Start enters the first state.
// Update adds the elapsed time to CurrentStateTime, then calls the current state's OnUpdate.
// ChangeState calls OnLeave(false) on the current state, makes the new one current (time 0) and calls
// its OnEnter. Shutdown calls OnLeave(true) on the current state, then OnDestroy on every state in
// list order; the destructor shuts down a machine that is still up.
class Fsm : public Engine::Object
{
  public:
    using DataValue = std::variant<int, float, bool, std::string, std::shared_ptr<Engine::Object>>;

    // A state whose type is already in the list is dropped with an error.
    Fsm(std::string name, Engine::Object* owner, std::vector<std::unique_ptr<FsmState>> states);
    ~Fsm() override;
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;

    const std::string& Name() const { return m_Name; }
    // The object the machine works for; null once it is gone.
    Engine::Object* Owner() const { return m_Owner.Get(); }

    int StateCount() const { return static_cast<int>(m_States.size()); }
    const std::vector<std::unique_ptr<FsmState>>& States() const { return m_States; }
    FsmState* GetState(std::type_index stateType) const;
    template <typename T> T* GetState() const
    {
        return static_cast<T*>(GetState(std::type_index(typeid(T))));
    }
    template <typename T> bool HasState() const { return GetState<T>() != nullptr; }

    // Started and not shut down.
    bool IsRunning() const { return m_Current != nullptr; }
    bool IsDestroyed() const { return m_Destroyed; }
    FsmState* CurrentState() const { return m_Current; }
    // Scaled seconds since the current state was entered.
    float CurrentStateTime() const { return m_CurrentStateTime; }

    // Enters the first state; false (with an error) when already running, destroyed or unknown.
    bool Start(std::type_index stateType);
    template <typename T> bool Start() { return Start(std::type_index(typeid(T))); }
    bool ChangeState(std::type_index stateType);
    template <typename T> bool ChangeState() { return ChangeState(std::type_index(typeid(T))); }

    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

    // Data by name; setting a name replaces its value and type. A read of an absent name or of
    // another type gives no value.
    void SetData(std::string_view name, DataValue value);
    template <typename T> std::optional<T> GetData(std::string_view name) const
    {
        auto it = m_Data.find(name);
        if (it == m_Data.end())
        {
            return std::nullopt;
        }
        if (const T* value = std::get_if<T>(&it->second))
        {
            return *value;
        }
        return std::nullopt;
    }
    bool HasData(std::string_view name) const { return m_Data.find(name) != m_Data.end(); }
    // False when the name was absent.
    bool RemoveData(std::string_view name);
    void RemoveAllData() { m_Data.clear(); }
    int DataCount() const { return static_cast<int>(m_Data.size()); }

  private:
    std::string StateName(std::type_index stateType) const;

    std::string m_Name;
    Engine::Ref<Engine::Object> m_Owner;
    std::vector<std::unique_ptr<FsmState>> m_States;
    FsmState* m_Current = nullptr;
    float m_CurrentStateTime = 0.0f;
    bool m_Leaving = false;
    bool m_Destroyed = false;
    std::map<std::string, DataValue, std::less<>> m_Data;
};
} // namespace Framework
