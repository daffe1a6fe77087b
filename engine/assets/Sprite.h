#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace Engine
{
// A picture for the UI: a rectangle of a texture (in pixels, origin top left) with a pivot.
// A sprite without a texture is the empty picture (draws nothing).
class Sprite final : public Object
{
  public:
    Sprite() = default;
    Sprite(std::string name, TexturePtr texture) : Name(std::move(name)), Texture(std::move(texture))
    {
        if (Texture)
        {
            Rect = Vec4(0.0f, 0.0f, static_cast<float>(Texture->Width), static_cast<float>(Texture->Height));
        }
    }

    std::string Name;
    TexturePtr Texture;
    Vec4 Rect{0.0f}; // x, y, width, height in pixels
    Vec2 Pivot{0.5f, 0.5f};
};

using SpritePtr = std::shared_ptr<Sprite>;
} // namespace Engine
