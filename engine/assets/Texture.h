#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
// An RGBA8 image in memory, rows top to bottom. Loaded by the asset store, shared by materials and
// sprites (std::shared_ptr); the renderer uploads it and re-uploads when Version changes.
class Texture final : public Object
{
  public:
    Texture() = default;
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
        : Name(std::move(name)), Width(width), Height(height), Pixels(std::move(rgba))
    {
    }

    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // Width * Height * 4 bytes
    std::uint32_t Version = 0;        // bump after changing Pixels
};

using TexturePtr = std::shared_ptr<Texture>;
} // namespace Engine
