#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
enum class BlendMode
{
    Opaque,
    Transparent, // alpha blended
    Additive,    // glows: flames, sparks, pickups
};

// A named texture property of a material, with its offset and scale in uv units.
struct TextureSlot
{
    std::string Name;
    TexturePtr Texture;
    Vec2 Offset{0.0f};
    Vec2 Scale{1.0f};
};

// How a surface is drawn: colour, named texture properties ("_MainTex", "_MetallicGlossMap", ...),
// emission and shading flags. Materials are shared between renderers (std::shared_ptr); a renderer
// that changes its material first takes its own copy (Renderer::GetMaterial), so one body part's new
// texture never shows on another part.
class Material final : public Object
{
  public:
    static constexpr std::string_view MainTex = "_MainTex";
    static constexpr std::string_view MetallicGlossMap = "_MetallicGlossMap";

    // A white lit opaque material with the properties "_MainTex" and "_MetallicGlossMap", no textures.
    Material();
    explicit Material(std::string name) : Material() { Name = std::move(name); }

    std::string Name;
    Color BaseColor{1.0f};
    Color Emission{0.0f, 0.0f, 0.0f, 1.0f};
    float Metallic = 0.0f;
    float Smoothness = 0.2f;
    bool Unlit = false;
    bool DoubleSided = false;
    BlendMode Blend = BlendMode::Opaque;

    // Setting a property the material does not have yet adds it.
    void SetTexture(std::string_view property, TexturePtr texture);
    TexturePtr GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vec2& offset);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vec2& scale);
    Vec2 GetTextureScale(std::string_view property) const;
    const std::vector<TextureSlot>& Textures() const { return m_Slots; }

    // "_MainTex" shorthands.
    TexturePtr MainTexture() const { return GetTexture(MainTex); }
    void SetMainTexture(TexturePtr texture) { SetTexture(MainTex, std::move(texture)); }
    Vec2 MainTextureOffset() const { return GetTextureOffset(MainTex); }
    void SetMainTextureOffset(const Vec2& offset) { SetTextureOffset(MainTex, offset); }

    // A copy named "<name> (Instance)"; textures stay shared.
    std::shared_ptr<Material> Clone() const;

  private:
    TextureSlot* Find(std::string_view property);
    const TextureSlot* Find(std::string_view property) const;
    TextureSlot& FindOrAdd(std::string_view property);

    std::vector<TextureSlot> m_Slots;
};

using MaterialPtr = std::shared_ptr<Material>;
} // namespace Engine
