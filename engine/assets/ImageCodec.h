#pragma once

#include "engine/assets/Texture.h"

#include <string>
#include <string_view>

namespace Engine
{
// PNG to and from RGBA8 textures (stb_image). Safe to call from any thread.
class ImageCodec
{
  public:
    // Decodes PNG bytes (any colour type) into an RGBA8 texture; nullptr and `error` on failure.
    static TexturePtr DecodePng(std::string_view bytes, std::string name, std::string& error);
    // Encodes an RGBA8 texture as PNG bytes; empty when the texture is empty or malformed.
    static std::string EncodePng(const Texture& texture);
};
} // namespace Engine
