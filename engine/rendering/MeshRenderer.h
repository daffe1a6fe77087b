#pragma once

#include "engine/rendering/Mesh.h"
#include "engine/rendering/Renderer.h"

namespace Engine
{
// Draws a mesh with its materials (material i on the mesh as a whole; our meshes have one
// sub-mesh, so extra materials are drawn as further passes over it). The mesh is shared and
// read-only. Body parts, buildings, props and effects all use it.
class MeshRenderer final : public Renderer
{
  public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    const MeshPtr& GetMesh() const { return m_Mesh; }
    void SetMesh(MeshPtr mesh) { m_Mesh = std::move(mesh); }
    // The mesh's box in world space; an empty box at the object's position without a mesh.
    Bounds WorldBounds() const;

    // Renderer fields, and "mesh": a built-in mesh name ("Cube", "Sphere", "Capsule", "Cylinder",
    // "Cone", "Plane", "Quad"), or "parts": [{"shape": "Cube", "position": [x, y, z],
    // "rotation": [ex, ey, ez], "scale": [x, y, z], "color": ...}, ...] merged into one mesh that
    // every instance of the template shares.
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    MeshPtr m_Mesh;
};
} // namespace Engine
