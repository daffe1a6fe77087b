#include "framework/datanode/DataNodeManager.h"

#include <fmt/format.h>
#include <typeinfo>

namespace Framework
{
void DataNodeManager::Set(std::string_view key, Value value)
{
    auto it = m_Values.find(key);
    if (it == m_Values.end())
    {
        // The key is copied into a string only when it is new.
        m_Values.emplace(std::string(key), std::move(value));
    }
    else
    {
        it->second = std::move(value);
    }
}

bool DataNodeManager::Remove(std::string_view key)
{
    auto it = m_Values.find(key);
    if (it == m_Values.end())
    {
        return false;
    }
    m_Values.erase(it);
    return true;
}
} // namespace Framework

namespace Framework
{
std::string DataNodeManager::ValueText(const Value& value)
{
    struct Visitor
    {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return fmt::format("{0}", v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return fmt::format("\"{0}\"", v); }
        std::string operator()(const std::shared_ptr<Engine::Object>& v) const
        {
            return v ? std::string("object ") + typeid(*v).name() : std::string("null");
        }
    };
    return std::visit(Visitor{}, value);
}
} // namespace Framework
