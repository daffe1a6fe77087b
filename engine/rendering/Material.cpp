/*
 * Keeps a material's texture properties in a small list searched by name. Setters go through
 * FindOrAdd and so create a missing property, while getters use Find and fall back to no texture,
 * offset 0 or scale 1 without adding anything.
 */
#include "engine/rendering/Material.h"

namespace Engine
{
Material::Material()
{
    m_Slots.push_back(TextureSlot{std::string(MainTex), nullptr, Vec2(0.0f), Vec2(1.0f)});
    m_Slots.push_back(TextureSlot{std::string(MetallicGlossMap), nullptr, Vec2(0.0f), Vec2(1.0f)});
}

TextureSlot* Material::Find(std::string_view property)
{
    for (TextureSlot& s : m_Slots)
    {
        if (s.Name == property)
        {
            return &s;
        }
    }
    return nullptr;
}

const TextureSlot* Material::Find(std::string_view property) const
{
    // The search modifies nothing, so one loop can serve both forms; the result is const again on
    // return.
    return const_cast<Material*>(this)->Find(property);
}

// Use the returned reference at once: adding another slot can move the vector's storage and leave
// it dangling.
TextureSlot& Material::FindOrAdd(std::string_view property)
{
    if (TextureSlot* s = Find(property))
    {
        return *s;
    }
    m_Slots.push_back(TextureSlot{std::string(property), nullptr, Vec2(0.0f), Vec2(1.0f)});
    return m_Slots.back();
}

void Material::SetTexture(std::string_view property, TexturePtr texture)
{
    // A null texture still adds the property, so HasProperty is then true while GetTexture returns
    // null.
    FindOrAdd(property).Texture = std::move(texture);
}

TexturePtr Material::GetTexture(std::string_view property) const
{
    const TextureSlot* s = Find(property);
    return s ? s->Texture : nullptr;
}

bool Material::HasProperty(std::string_view property) const
{
    return Find(property) != nullptr;
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset)
{
    FindOrAdd(property).Offset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const
{
    const TextureSlot* s = Find(property);
    return s ? s->Offset : Vec2(0.0f);
}

void Material::SetTextureScale(std::string_view property, const Vec2& scale)
{
    FindOrAdd(property).Scale = scale;
}

Vec2 Material::GetTextureScale(std::string_view property) const
{
    const TextureSlot* s = Find(property);
    return s ? s->Scale : Vec2(1.0f);
}

std::shared_ptr<Material> Material::Clone() const
{
    // The slot list is copied but its texture pointers are shared, so setting a texture on the
    // copy leaves this material's slot alone.
    auto copy = std::make_shared<Material>(*this);
    copy->Name = Name + " (Instance)";
    return copy;
}
} // namespace Engine
