/*
 * Links a renderer to the RenderWorld and manages its material slots. Two parallel vectors
 * describe the slots: m_Materials holds the pointers, m_Own tells which of them are this
 * renderer's private clones, and each change must keep both the same length. Template fields are
 * first gathered into JSON descriptions, which the world turns into shared materials.
 */
#include "engine/rendering/Renderer.h"

#include "engine/app/Application.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
Renderer::~Renderer() = default;

MaterialPtr Renderer::DefaultMaterial() const
{
    // Without a world, each call makes a separate material instead of the shared one.
    return m_World ? m_World->DefaultMaterial() : std::make_shared<Material>("Default");
}

void Renderer::OnAddedToObject()
{
    // The world must be set before DefaultMaterial is called below, or the slot would not get the
    // shared default.
    m_World = RenderWorld::Of(GetApplication());
    if (m_World)
    {
        m_World->AddRenderer(*this);
    }
    if (m_Materials.empty())
    {
        m_Materials.push_back(DefaultMaterial());
        m_Own.push_back(false);
    }
}

void Renderer::OnRemovedFromObject()
{
    if (m_World)
    {
        m_World->RemoveRenderer(*this);
        m_World = nullptr;
    }
}

const MaterialPtr& Renderer::SharedMaterial(std::size_t index) const
{
    static const MaterialPtr s_None;
    // The reference points into m_Materials, so it does not survive a call that grows or replaces
    // the list.
    return index < m_Materials.size() ? m_Materials[index] : s_None;
}

void Renderer::SetSharedMaterial(MaterialPtr material, std::size_t index)
{
    // Setting index 3 in a list of 1 adds defaults at 1, 2 and 3, then replaces the last.
    while (m_Materials.size() <= index)
    {
        m_Materials.push_back(DefaultMaterial());
        m_Own.push_back(false);
    }
    m_Materials[index] = material ? std::move(material) : DefaultMaterial();
    m_Own[index] = false;
}

// Taking the list by value lets a caller pass this renderer's own SharedMaterials(). An empty list
// leaves no slots at all.
void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials)
{
    m_Materials.clear();
    m_Own.clear();
    for (std::size_t i = 0; i < materials.size(); ++i)
    {
        SetSharedMaterial(std::move(materials[i]), i);
    }
}

Material* Renderer::GetMaterial(std::size_t index)
{
    if (index >= m_Materials.size())
    {
        return nullptr;
    }
    // The clone replaces the shared pointer in this slot only; other renderers keep the original.
    if (!m_Own[index])
    {
        m_Materials[index] = m_Materials[index]->Clone();
        m_Own[index] = true;
    }
    return m_Materials[index].get();
}

bool Renderer::HasOwnMaterial(std::size_t index) const
{
    return index < m_Own.size() && m_Own[index];
}

void Renderer::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    Json::Read(fields, "enabled", m_Enabled, context);
    std::vector<nlohmann::json> descriptions;
    // "materials" takes precedence: when it is present, even malformed, "material" is not read.
    if (auto it = fields.find("materials"); it != fields.end())
    {
        if (!it->is_array())
        {
            context.Error("field 'materials' should be a list of materials");
        }
        else
        {
            descriptions.assign(it->begin(), it->end());
        }
    }
    else if (auto m = fields.find("material"); m != fields.end())
    {
        descriptions.push_back(*m);
    }
    // Lines and particles carry their own colours; for them "color" is not the material's.
    if (auto c = fields.find("color"); c != fields.end() && m_Kind == RendererKind::Mesh)
    {
        if (descriptions.size() > 1)
        {
            context.Error("field 'color' is for a single material; give each of 'materials' its own colour");
        }
        else
        {
            if (descriptions.empty())
            {
                descriptions.push_back(nlohmann::json::object());
            }
            // Other values are left as they are, so that MaterialFromJson reports them.
            if (descriptions[0].is_object())
            {
                descriptions[0]["color"] = *c;
            }
        }
    }
    // No description means the current materials stay.
    if (descriptions.empty())
    {
        return;
    }
    std::vector<MaterialPtr> materials;
    for (const nlohmann::json& d : descriptions)
    {
        materials.push_back(m_World ? m_World->MaterialFromJson(d, context) : nullptr);
    }
    SetSharedMaterials(std::move(materials));
}
} // namespace Engine
