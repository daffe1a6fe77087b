/*
 * Converts between PNG bytes and RGBA8 textures entirely in memory, using stb_image to read and
 * stb_image_write to write. Decoding copies the pixels into a vector that the texture owns;
 * encoding gathers the writer's output in a string through a callback. Failure comes back as a
 * null texture with a reason, or as an empty string.
 */
#include "engine/assets/ImageCodec.h"

#include <cstring>
#include <limits>
#include <stb_image.h>
#include <stb_image_write.h>

namespace Engine
{
TexturePtr ImageCodec::DecodePng(std::string_view bytes, std::string name, std::string& error)
{
    // stb_image also reads other formats, so the signature keeps a JPEG out. The size test comes
    // first so that memcmp never reads past a short input.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0)
    {
        error = "not a PNG file";
        return nullptr;
    }
    // stb_image takes the length as an int; a larger size would be narrowed to a wrong one.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    {
        error = "file too large";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 forces RGBA output whatever the file holds, which the size computed below relies
    // on.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
    {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unreadable image";
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(pixels, pixels + size);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

namespace
{
void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
} // namespace

std::string ImageCodec::EncodePng(const Texture& texture)
{
    std::string out;
    const std::size_t expected =
        static_cast<std::size_t>(texture.Width) * static_cast<std::size_t>(texture.Height) * 4;
    if (texture.Width <= 0 || texture.Height <= 0 || texture.Pixels.size() != expected)
    {
        return out;
    }
    if (!stbi_write_png_to_func(&AppendBytes, &out, texture.Width, texture.Height, 4, texture.Pixels.data(),
                                texture.Width * 4))
    {
        out.clear();
    }
    return out;
}
} // namespace Engine
