/*
 * Writes and removes entries of the key-value store; Set replaces the whole variant, so a later
 * write may change a key's type.
 */
#include "framework/datanode/DataNodeManager.h"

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
