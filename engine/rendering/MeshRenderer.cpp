/*
 * Gives a renderer its mesh from template fields and its box in world space. The "mesh" name is
 * read first and the "parts" list second, so a valid list replaces the named mesh. With a world
 * the mesh comes from that world's library and is shared; without one the factory builds a
 * separate mesh.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/rendering/MeshFactory.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine
{
Bounds MeshRenderer::WorldBounds() const
{
    if (!m_Mesh)
    {
        const Vec3 p = GetTransform().Position();
        return Bounds{p, p};
    }
    return m_Mesh->LocalBounds.Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::Deserialize(const nlohmann::json& fields, TemplateContext& ctx)
{
    Renderer::Deserialize(fields, ctx);
    std::string name;
    if (Json::Read(fields, "mesh", name, ctx))
    {
        MeshPtr mesh = World() ? World()->Meshes().Builtin(name) : MeshPtr(MeshFactory::Builtin(name));
        if (!mesh)
        {
            ctx.Error(fmt::format("unknown mesh '{0}' (Cube, Sphere, Capsule, Cylinder, Cone, Plane or Quad)",
                                  name));
        }
        // Runs after an error too: an unknown name leaves the renderer without a mesh, and reading
        // goes on with "parts".
        m_Mesh = std::move(mesh);
    }
    auto it = fields.find("parts");
    if (it == fields.end())
    {
        return;
    }
    if (!it->is_array())
    {
        ctx.Error("field 'parts' should be a list of shapes");
        return;
    }
    // Parts are collected before m_Mesh is touched, so a malformed list keeps the mesh set above.
    std::vector<MeshPart> parts;
    for (const nlohmann::json& p : *it)
    {
        if (!p.is_object())
        {
            ctx.Error("every part should be an object with a \"shape\"");
            return;
        }
        MeshPart part;
        Json::Read(p, "shape", part.Shape, ctx);
        Json::Read(p, "position", part.Position, ctx);
        Json::Read(p, "rotation", part.Rotation, ctx);
        Json::Read(p, "scale", part.Scale, ctx);
        Json::Read(p, "color", part.Tint, ctx);
        parts.push_back(std::move(part));
    }
    std::string error;
    // The list's JSON text is the cache key: equal lists share one mesh, and a list that differs
    // in one number gets its own.
    MeshPtr mesh = World() ? World()->Meshes().FromParts(it->dump(), parts, error)
                           : MeshPtr(MeshFactory::FromParts(parts, error));
    if (!mesh)
    {
        ctx.Error(error);
    }
    m_Mesh = std::move(mesh);
}
} // namespace Engine
