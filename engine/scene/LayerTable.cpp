/*
 * Maps layer indices 0 to 31 to names and back, and builds bit masks from names.
 */
#include "engine/scene/LayerTable.h"

#include <cstdint>

namespace Engine
{
LayerTable::LayerTable()
{
    m_Names[0] = "Default";
    m_Names[1] = "TransparentFX";
    m_Names[2] = "Ignore Raycast";
    m_Names[4] = "Water";
    m_Names[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const
{
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
    {
        return -1;
    }
    for (int i = 0; i < Count; ++i)
    {
        if (m_Names[i] == name)
        {
            return i;
        }
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const
{
    // Static, so the returned reference stays valid for an index out of range.
    static const std::string s_None;
    return layer >= 0 && layer < Count ? m_Names[layer] : s_None;
}

void LayerTable::SetName(int layer, std::string name)
{
    if (layer >= 0 && layer < Count)
    {
        m_Names[layer] = std::move(name);
    }
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const
{
    std::uint32_t mask = 0;
    for (std::string_view n : names)
    {
        int layer = NameToLayer(n);
        if (layer >= 0)
        {
            // With the default names, "Water" (4) and "UI" (5) give 16 | 32 = 48. The unsigned 1
            // keeps the shift to bit 31 well defined.
            mask |= 1u << layer;
        }
    }
    return mask;
}
} // namespace Engine
