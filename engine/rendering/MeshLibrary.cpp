/*
 * Looks a mesh up by name or key, and on a miss has MeshFactory build it and keeps the result.
 * Failed builds are not stored, so asking again reports the error again.
 */
#include "engine/rendering/MeshLibrary.h"

namespace Engine
{
MeshPtr MeshLibrary::Builtin(std::string_view name)
{
    std::string key(name);
    if (auto it = m_Builtins.find(key); it != m_Builtins.end())
    {
        return it->second;
    }
    MeshPtr mesh = MeshFactory::Builtin(name);
    if (mesh)
    {
        m_Builtins.emplace(std::move(key), mesh);
    }
    return mesh;
}

MeshPtr MeshLibrary::FromParts(const std::string& key, const std::vector<MeshPart>& parts, std::string& error)
{
    // On a hit `parts` is not looked at, so the key must identify the list completely.
    if (auto it = m_Composites.find(key); it != m_Composites.end())
    {
        return it->second;
    }
    MeshPtr mesh = MeshFactory::FromParts(parts, error);
    if (mesh)
    {
        m_Composites.emplace(key, mesh);
    }
    return mesh;
}
} // namespace Engine
