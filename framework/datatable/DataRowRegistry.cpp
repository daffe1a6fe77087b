/*
 * Collects data row types and finds them by class name or by type key. Add keeps both unique
 * across the list, so either lookup has at most one match; both are linear scans that give nullptr
 * when nothing fits.
 */
#include "framework/datatable/DataRowRegistry.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Framework
{
bool DataRowRegistry::Add(DataRowType type)
{
    if (type.ClassName.empty() || type.CreateTable == nullptr)
    {
        Engine::Log::Error("Can not register a data row type without a class name.");
        return false;
    }
    const DataRowType* byName = Find(type.ClassName);
    const DataRowType* byKey = Find(type.Key);
    // Both lookups ending at the same entry means this type was registered before under this name,
    // which counts as success. A match on just one, or on two different entries, is a conflict and
    // adds nothing.
    if (byName != nullptr && byName == byKey)
    {
        return true;
    }
    if (byName != nullptr || byKey != nullptr)
    {
        Engine::Log::Error(
            "Data row class name '{0}' or its type is already registered for another row type.",
            type.ClassName);
        return false;
    }
    m_Types.push_back(std::move(type));
    return true;
}

const DataRowType* DataRowRegistry::Find(std::string_view className) const
{
    auto it = std::find_if(m_Types.begin(), m_Types.end(),
                           [className](const DataRowType& t) { return t.ClassName == className; });
    return it == m_Types.end() ? nullptr : &*it;
}

const DataRowType* DataRowRegistry::Find(std::type_index key) const
{
    auto it =
        std::find_if(m_Types.begin(), m_Types.end(), [key](const DataRowType& t) { return t.Key == key; });
    return it == m_Types.end() ? nullptr : &*it;
}
} // namespace Framework
