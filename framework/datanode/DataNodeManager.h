#pragma once

#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Framework
{
// The data node store (the "DataNode" service): typed values by key for the running process,
// such as "EnemyCount" or "Level.TargetLevel". Keys are plain strings (dots carry no meaning).
// A read of an absent key, or of a key holding another type, gives no value. Setting a key replaces
// its value and type. Object values are shared: the store keeps them alive until replaced or removed.
class DataNodeManager : public Engine::Object
{
  public:
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetBool(std::string_view key, bool value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void SetObject(std::string_view key, std::shared_ptr<Engine::Object> value)
    {
        Set(key, std::move(value));
    }

    std::optional<int> GetInt(std::string_view key) const { return Get<int>(key); }
    std::optional<float> GetFloat(std::string_view key) const { return Get<float>(key); }
    std::optional<bool> GetBool(std::string_view key) const { return Get<bool>(key); }
    std::optional<std::string> GetString(std::string_view key) const { return Get<std::string>(key); }
    // nullptr for an absent key or another type.
    std::shared_ptr<Engine::Object> GetObject(std::string_view key) const
    {
        return Get<std::shared_ptr<Engine::Object>>(key).value_or(nullptr);
    }

    bool Has(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }
    // False when the key was absent.
    bool Remove(std::string_view key);
    void Clear() { m_Values.clear(); }
    int Count() const { return static_cast<int>(m_Values.size()); }
    // Every node in key order with its value as text (objects by their type), for the debugger.
    template <typename F> void ForEachNode(F&& visit) const
    {
        for (const auto& [key, value] : m_Values)
        {
            visit(std::string_view(key), ValueText(value));
        }
    }

  private:
    using Value = std::variant<int, float, bool, std::string, std::shared_ptr<Engine::Object>>;

    void Set(std::string_view key, Value value);
    static std::string ValueText(const Value& value);

    template <typename T> std::optional<T> Get(std::string_view key) const
    {
        auto it = m_Values.find(key);
        if (it == m_Values.end())
        {
            return std::nullopt;
        }
        if (const T* value = std::get_if<T>(&it->second))
        {
            return *value;
        }
        return std::nullopt;
    }

    std::map<std::string, Value, std::less<>> m_Values;
};
} // namespace Framework
