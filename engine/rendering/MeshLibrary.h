#pragma once

#include "engine/rendering/MeshFactory.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{
// The meshes of one RenderWorld: the built-in meshes, made on first use, and meshes made of parts,
// cached by a key (the text of their part list), so every instance of a template shares one mesh.
class MeshLibrary
{
  public:
    // nullptr for an unknown name.
    MeshPtr Builtin(std::string_view name);
    // Builds the parts once per key; nullptr and `error` when a part's shape is unknown.
    MeshPtr FromParts(const std::string& key, const std::vector<MeshPart>& parts, std::string& error);
    std::size_t CachedCount() const { return m_Builtins.size() + m_Composites.size(); }

  private:
    std::unordered_map<std::string, MeshPtr> m_Builtins;
    std::unordered_map<std::string, MeshPtr> m_Composites;
};
} // namespace Engine
