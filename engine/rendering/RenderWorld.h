#pragma once

#include "engine/app/Subsystem.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshLibrary.h"
#include "engine/rendering/Renderer.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Application;
class Camera;
class Light;
class TemplateContext;

// One thing to draw this frame: the renderer (read its materials, and for lines and particles its
// points), its mesh for mesh renderers, and where it is.
struct RenderItem
{
    const Renderer* Source = nullptr;
    RendererKind Kind = RendererKind::Mesh;
    const Mesh* MeshData = nullptr; // mesh renderers only
    Mat4 LocalToWorld{1.0f};
    int Layer = 0;
};

// What there is to draw in an Application: every renderer, camera and light registers itself here
// from creation to destruction. The desktop renderer (and tests) read it: BuildDrawList gives the
// visible renderers a camera sees by layer, with world matrices, in a buffer that is reused from
// frame to frame (no allocation once it has grown). Pointers in the lists are valid until the
// component is destroyed; lists are read within one frame. Also owns the shared meshes and the
// materials described in templates.
class RenderWorld final : public Subsystem
{
  public:
    explicit RenderWorld(Application& app);
    ~RenderWorld() override;

    static RenderWorld* Of(const Application& app);

    MeshLibrary& Meshes() { return m_Meshes; }
    // White, lit, opaque; shared by renderers that were given no material.
    const MaterialPtr& DefaultMaterial() const { return m_DefaultMaterial; }
    // A material from a template description (see Renderer::Deserialize), shared by equal
    // descriptions. Textures it names are loaded through the AssetSystem (once, cached); a texture
    // that fails to load is reported through the context and left empty.
    MaterialPtr MaterialFromJson(const nlohmann::json& description, TemplateContext& context);

    const std::vector<Renderer*>& Renderers() const { return m_Renderers; }
    const std::vector<Camera*>& Cameras() const { return m_Cameras; }
    const std::vector<Light*>& Lights() const { return m_Lights; }

    // Visible renderers on layers of the mask, into `out` (cleared first; its capacity is kept).
    void CollectVisible(std::uint32_t layerMask, std::vector<RenderItem>& out) const;
    // The same for a camera's culling mask, into a buffer owned by the world (valid until the next call).
    const std::vector<RenderItem>& BuildDrawList(const Camera& camera);
    // Enabled cameras on active objects, lowest depth first (equal depths in registration order).
    void CollectCameras(std::vector<Camera*>& out) const;
    // The first enabled directional light on an active object; nullptr when there is none.
    Light* MainLight() const;
    // The first enabled camera on an active object tagged "MainCamera".
    Camera* MainCamera() const;

  private:
    friend class Renderer;
    friend class Camera;
    friend class Light;
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddLight(Light& light);
    void RemoveLight(Light& light);

    Application& m_App;
    MeshLibrary m_Meshes;
    MaterialPtr m_DefaultMaterial;
    std::unordered_map<std::string, MaterialPtr> m_TemplateMaterials;
    std::vector<Renderer*> m_Renderers;
    std::vector<Camera*> m_Cameras;
    std::vector<Light*> m_Lights;
    std::vector<RenderItem> m_DrawList;
};
} // namespace Engine
