/*
 * Keeps non-owning lists of an application's renderers, cameras and lights and answers the drawing
 * code's queries by scanning them. Components enter and leave through the private Add and Remove
 * methods. Renderers are removed by swapping, so their order is arbitrary, while cameras and
 * lights keep registration order, which MainLight, MainCamera and CollectCameras rely on. A draw
 * list is rebuilt from the current state on each request, so nothing has to be notified when
 * visibility or a layer changes. Materials described in JSON are built once and then found again
 * by the text of their description.
 */
#include "engine/rendering/RenderWorld.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine
{
RenderWorld::RenderWorld(Application& app)
    : m_App(app), m_DefaultMaterial(std::make_shared<Material>("Default"))
{
}

RenderWorld::~RenderWorld()
{
    // Components outliving the world (never the case inside an Application) must not call back.
    for (Renderer* r : m_Renderers)
    {
        r->m_World = nullptr;
    }
}

RenderWorld* RenderWorld::Of(const Application& app)
{
    return app.GetSubsystem<RenderWorld>();
}

void RenderWorld::AddRenderer(Renderer& renderer)
{
    // The index is taken before the push, so it equals the new slot: with three renderers listed,
    // the fourth gets index 3. RemoveRenderer depends on it.
    renderer.m_WorldIndex = m_Renderers.size();
    m_Renderers.push_back(&renderer);
}

// Removes in constant time by moving the last renderer into the freed slot, using the index stored
// in the renderer instead of a search.
void RenderWorld::RemoveRenderer(Renderer& renderer)
{
    const std::size_t index = renderer.m_WorldIndex;
    // The index alone proves nothing, since it is 0 in a renderer that was never added; the slot
    // must also hold this very renderer. Otherwise the call does nothing.
    if (index >= m_Renderers.size() || m_Renderers[index] != &renderer)
    {
        return;
    }
    // Removing B from [A, B, C, D] gives [A, D, C], and D's index goes from 3 to 1. Without the
    // index update D could no longer be removed. When the renderer is itself the last, it is
    // copied onto itself and then popped.
    m_Renderers[index] = m_Renderers.back();
    m_Renderers[index]->m_WorldIndex = index;
    m_Renderers.pop_back();
}

void RenderWorld::AddCamera(Camera& camera)
{
    m_Cameras.push_back(&camera);
}

void RenderWorld::RemoveCamera(Camera& camera)
{
    // Shifts the rest down instead of swapping, because camera order decides MainCamera and ties
    // in depth. A camera that is not listed changes nothing.
    m_Cameras.erase(std::remove(m_Cameras.begin(), m_Cameras.end(), &camera), m_Cameras.end());
}

void RenderWorld::AddLight(Light& light)
{
    m_Lights.push_back(&light);
}

void RenderWorld::RemoveLight(Light& light)
{
    // Order is kept here too: MainLight picks the first match, so a swap could change the main
    // light when an unrelated one goes away.
    m_Lights.erase(std::remove(m_Lights.begin(), m_Lights.end(), &light), m_Lights.end());
}

void RenderWorld::CollectVisible(std::uint32_t layerMask, std::vector<RenderItem>& out) const
{
    out.clear();
    for (const Renderer* r : m_Renderers)
    {
        const int layer = r->GetGameObject().Layer();
        // Each layer is one bit of the mask: layer 3 tests bit value 8, so a mask of 9 lets layers
        // 0 and 3 through. The shift requires a layer from 0 to 31.
        if ((layerMask & (1u << layer)) == 0 || !r->IsVisible())
        {
            continue;
        }
        RenderItem item;
        item.Source = r;
        item.Kind = r->Kind();
        item.Layer = layer;
        // Drops renderers with nothing to draw. Inside this switch, continue moves on to the next
        // renderer, while break goes on to add the item. The casts are unchecked and rely on Kind
        // matching the concrete class.
        switch (r->Kind())
        {
        case RendererKind::Mesh:
            // A raw pointer: the item does not keep the mesh alive, so it must not be kept beyond
            // the frame.
            item.MeshData = static_cast<const MeshRenderer*>(r)->GetMesh().get();
            if (!item.MeshData || item.MeshData->Indices.empty())
            {
                continue;
            }
            break;
        case RendererKind::Line:
            if (static_cast<const LineRenderer*>(r)->PositionCount() < 2)
            {
                continue;
            }
            break;
        case RendererKind::Particles:
            if (static_cast<const ParticleSystem*>(r)->ParticleCount() == 0)
            {
                continue;
            }
            break;
        }
        // Fetched last, so renderers skipped above cost no matrix.
        item.LocalToWorld = r->GetTransform().LocalToWorldMatrix();
        out.push_back(item);
    }
}

const std::vector<RenderItem>& RenderWorld::BuildDrawList(const Camera& camera)
{
    CollectVisible(camera.CullingMask, m_DrawList);
    return m_DrawList;
}

void RenderWorld::CollectCameras(std::vector<Camera*>& out) const
{
    out.clear();
    for (Camera* c : m_Cameras)
    {
        if (c->IsActive())
        {
            out.push_back(c);
        }
    }
    // The sort must be stable to keep registration order among equals: A, B and C with depths 0,
    // -1 and 0 come out as B, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
}

Light* RenderWorld::MainLight() const
{
    for (Light* l : m_Lights)
    {
        if (l->IsActive() && l->Type == LightType::Directional)
        {
            return l;
        }
    }
    return nullptr;
}

// Takes the first match in registration order and ignores Depth, so it need not be the first entry
// of CollectCameras. Callers must handle nullptr.
Camera* RenderWorld::MainCamera() const
{
    for (Camera* c : m_Cameras)
    {
        if (c->IsActive() && c->GetGameObject().CompareTag(Camera::MainCameraTag))
        {
            return c;
        }
    }
    return nullptr;
}

MaterialPtr RenderWorld::MaterialFromJson(const nlohmann::json& d, TemplateContext& ctx)
{
    if (!d.is_object())
    {
        ctx.Error("a material should be an object of material fields");
        // The caller still gets a usable material, but it is the shared default one, so writing to
        // it affects its other users.
        return m_DefaultMaterial;
    }
    // The dump writes object keys in sorted order, so the order of fields in a template makes no
    // difference. Values are compared as text: 1 and 1.0 give different keys and so two materials.
    std::string key = d.dump();
    if (auto it = m_TemplateMaterials.find(key); it != m_TemplateMaterials.end())
    {
        return it->second;
    }
    auto material = std::make_shared<Material>("Material");
    Json::Read(d, "name", material->Name, ctx);
    Json::Read(d, "color", material->BaseColor, ctx);
    Json::Read(d, "emission", material->Emission, ctx);
    Json::Read(d, "metallic", material->Metallic, ctx);
    Json::Read(d, "smoothness", material->Smoothness, ctx);
    Json::Read(d, "unlit", material->Unlit, ctx);
    Json::Read(d, "doubleSided", material->DoubleSided, ctx);
    std::string blend;
    // A missing or unknown blend leaves the mode that the Material was constructed with.
    if (Json::Read(d, "blend", blend, ctx))
    {
        if (blend == "opaque")
            material->Blend = BlendMode::Opaque;
        else if (blend == "transparent")
            material->Blend = BlendMode::Transparent;
        else if (blend == "additive")
            material->Blend = BlendMode::Additive;
        else
            ctx.Error(fmt::format("unknown blend '{0}' (opaque, transparent or additive)", blend));
    }
    Vec2 v;
    if (Json::Read(d, "offset", v, ctx))
    {
        material->SetMainTextureOffset(v);
    }
    if (Json::Read(d, "tiling", v, ctx))
    {
        material->SetTextureScale(Material::MainTex, v);
    }
    if (auto it = d.find("textures"); it != d.end())
    {
        if (!it->is_object())
        {
            ctx.Error("field 'textures' should map property names to texture paths");
        }
        else
        {
            AssetStore* store = AssetSystem::Of(m_App);
            // A bad entry is reported and skipped, and the remaining textures are still read.
            for (auto t = it->begin(); t != it->end(); ++t)
            {
                if (!t.value().is_string())
                {
                    ctx.Error(fmt::format("texture '{0}' should be an asset path", t.key()));
                    continue;
                }
                if (!store)
                {
                    ctx.Error(fmt::format("texture '{0}' can not be loaded: no asset store", t.key()));
                    continue;
                }
                // Loaded now (once, then cached): renderers that copy the material right away
                // must find the texture in it.
                AssetResult<Texture> texture = store->LoadTextureSync(t.value().get<std::string>());
                if (!texture)
                {
                    ctx.Error(texture.Error);
                }
                material->SetTexture(t.key(), texture.Value);
            }
        }
    }
    // Stored even if some fields were reported as errors, so an equal description later returns
    // this material without reading the fields or loading textures again.
    m_TemplateMaterials.emplace(std::move(key), material);
    return material;
}
} // namespace Engine
