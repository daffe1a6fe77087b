#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Engine
{
// Names of the 32 layers of an Application. Layers group objects for physics filtering, queries and
// cameras; content refers to them by name.
class LayerTable
{
  public:
    static constexpr int Count = 32;

    LayerTable();
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // Mask with the bits of the named layers; unknown names are skipped.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  private:
    std::array<std::string, Count> m_Names;
};
} // namespace Engine
