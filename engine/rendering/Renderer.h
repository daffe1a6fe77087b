#pragma once

#include "engine/rendering/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class RenderWorld;

enum class RendererKind
{
    Mesh,
    Line,
    Particles,
};

// Base of everything that draws: mesh, line and particle renderers. Turning a renderer off hides it
// and nothing else (a particle system keeps simulating), so code that blinks a body collects them
// once with GetComponentsInChildren<Renderer>(list) and toggles SetEnabled.
//
// Materials: the renderer holds a list of shared materials. GetMaterial(i) gives the renderer its
// own copy of material i on first call and returns that copy from then on; SharedMaterial(i) reads
// without copying, and writing through it changes every renderer that shares it. Setting a shared
// material again drops the renderer's copy.
//
// Registered with the RenderWorld from creation to destruction, whatever its activity; drawn while
// Enabled() and its object is active in the hierarchy (IsVisible).
class Renderer : public Component
{
  public:
    ~Renderer() override;

    RendererKind Kind() const { return m_Kind; }
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsVisible() const { return m_Enabled && IsActiveInHierarchy(); }

    std::size_t MaterialCount() const { return m_Materials.size(); }
    const std::vector<MaterialPtr>& SharedMaterials() const { return m_Materials; }
    // The material at `index` as it is (null past the end).
    const MaterialPtr& SharedMaterial(std::size_t index = 0) const;
    // Puts a shared material at `index` (the list grows as needed, with the default material).
    void SetSharedMaterial(MaterialPtr material, std::size_t index = 0);
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // This renderer's own copy of material `index`, made on first call; nullptr past the end.
    Material* GetMaterial(std::size_t index = 0);
    bool HasOwnMaterial(std::size_t index = 0) const;

    // Fields: "enabled" (bool); "material" ({...}) or "materials" ([{...}, ...]); for mesh
    // renderers "color" as a shorthand for the colour of a single material. A material: "name", "color",
    // "emission", "metallic", "smoothness", "unlit", "doubleSided", "blend" ("opaque", "transparent",
    // "additive"), "textures" ({"_MainTex": "Assets/GameMain/....png"}), "offset" and "tiling" of
    // "_MainTex". Equal descriptions share one material.
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    explicit Renderer(RendererKind kind) : m_Kind(kind) {}
    void OnAddedToObject() override;
    void OnRemovedFromObject() override;
    RenderWorld* World() const { return m_World; }

  private:
    friend class RenderWorld;
    MaterialPtr DefaultMaterial() const;

    RendererKind m_Kind;
    bool m_Enabled = true;
    std::vector<MaterialPtr> m_Materials;
    std::vector<bool> m_Own;
    RenderWorld* m_World = nullptr;
    std::size_t m_WorldIndex = 0;
};
} // namespace Engine
