/*
 * Paints shapes and procedural pixels into a float picture and exports it as a PNG. Fill is the
 * core: it turns a signed distance into coverage and blends the paint over what is already there,
 * and Stroke is a Fill with a changed distance. Colours enter and leave through Set and Get as
 * straight colour, while the blending in Fill and Draw works directly on the premultiplied store.
 * Layers build up in call order, so later calls cover earlier ones. WritePng works on a copy and
 * leaves the canvas as it was.
 */
#include "tools/texgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <stb_image_write.h>

namespace Tools::TexGen
{
namespace
{
// Clamps first so the cast stays in range, then rounds to nearest: 0.5 gives floor(127.5 + 0.5) =
// 128.
std::uint8_t ToByte(float v)
{
    return static_cast<std::uint8_t>(std::floor(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
}

glm::vec4 Premultiply(glm::vec4 c)
{
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}
} // namespace

Canvas::Canvas(int width, int height)
    : m_Width(width), m_Height(height), m_Pixels(static_cast<std::size_t>(width) * height, glm::vec4(0.0f))
{
}

// Undoes the premultiplication. At zero alpha no colour can be recovered, so the result is
// transparent black. Neither this nor Set checks bounds.
glm::vec4 Canvas::Get(int x, int y) const
{
    const glm::vec4 p = At(x, y);
    if (p.a <= 0.0f)
    {
        return glm::vec4(0.0f);
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Replaces the pixel outright; nothing is blended with the old value.
void Canvas::Set(int x, int y, glm::vec4 straight)
{
    At(x, y) = Premultiply(straight);
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float softness, float opacity)
{
    // The floor avoids a division by zero, so a softness of 0 gives a practically hard edge.
    const float width = std::max(softness, 1e-3f);
    for (int y = 0; y < m_Height; ++y)
    {
        for (int x = 0; x < m_Width; ++x)
        {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float d = shape(p);
            // The ramp is centred on the outline. With width 1, d = -0.5 gives 1, d = 0 gives 0.5,
            // d = 0.25 gives 0.25 and d = 0.5 gives 0.
            const float coverage = std::clamp(0.5f - d / width, 0.0f, 1.0f);
            if (coverage <= 0.0f)
            {
                continue;
            }
            glm::vec4 c = paint(p);
            c.a *= coverage * opacity;
            const glm::vec4 src = Premultiply(c);
            glm::vec4& dst = At(x, y);
            // Source-over for premultiplied colour: half-transparent paint over an opaque pixel
            // gives alpha 0.5 + 1 * 0.5 = 1.
            dst = src + dst * (1.0f - src.a);
        }
    }
}

void Canvas::Stroke(const Sdf& shape, float width, const Paint& paint, float softness)
{
    const float half = width * 0.5f;
    // The absolute distance turns the outline into the middle of a band: width 3 covers 1.5 pixels
    // on either side. Capturing `shape` by reference works because Fill is done with the lambda
    // before it returns.
    Fill([&shape, half](glm::vec2 p) { return std::fabs(shape(p)) - half; }, paint, softness);
}

void Canvas::Generate(const std::function<glm::vec4(glm::vec2)>& pixel)
{
    for (int y = 0; y < m_Height; ++y)
    {
        for (int x = 0; x < m_Width; ++x)
        {
            Set(x, y, pixel(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
        }
    }
}

void Canvas::Draw(const Canvas& other, glm::ivec2 offset, float opacity)
{
    for (int y = 0; y < other.m_Height; ++y)
    {
        for (int x = 0; x < other.m_Width; ++x)
        {
            const int tx = x + offset.x;
            const int ty = y + offset.y;
            // Clips to this canvas, so `offset` may be negative or push `other` partly outside.
            if (tx < 0 || ty < 0 || tx >= m_Width || ty >= m_Height)
            {
                continue;
            }
            // Scaling all four premultiplied channels fades colour and alpha together.
            const glm::vec4 src = other.At(x, y) * opacity;
            glm::vec4& dst = At(tx, ty);
            dst = src + dst * (1.0f - src.a);
        }
    }
}

void Canvas::Recolour(const std::function<glm::vec3(glm::vec3)>& change)
{
    for (int y = 0; y < m_Height; ++y)
    {
        for (int x = 0; x < m_Width; ++x)
        {
            const glm::vec4 c = Get(x, y);
            // Transparent pixels carry no colour to change, so `change` is not called for them.
            if (c.a <= 0.0f)
            {
                continue;
            }
            const glm::vec3 rgb = change(glm::vec3(c.r, c.g, c.b));
            Set(x, y, glm::vec4(rgb, c.a));
        }
    }
}

bool Canvas::WritePng(const std::filesystem::path& path) const
{
    std::vector<glm::vec4> straight(m_Pixels.size());
    std::vector<bool> known(m_Pixels.size());
    for (std::size_t i = 0; i < m_Pixels.size(); ++i)
    {
        const glm::vec4 p = m_Pixels[i];
        // Judged by the rounded byte, not the float: alpha 0.001 rounds to 0 and counts as
        // transparent, so its colour is replaced below.
        known[i] = ToByte(p.a) > 0;
        straight[i] = known[i] ? glm::vec4(p.r / p.a, p.g / p.a, p.b / p.a, p.a) : glm::vec4(0.0f);
    }
    // Spread edge colours a few pixels into the transparent area.
    for (int pass = 0; pass < 4; ++pass)
    {
        // Reading `known` while marking `next` moves colour exactly one pixel outwards per pass.
        // Marking `known` directly would let pixels filled in this pass feed later ones and smear
        // colour along the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < m_Height; ++y)
        {
            for (int x = 0; x < m_Width; ++x)
            {
                const std::size_t i = static_cast<std::size_t>(y) * m_Width + x;
                if (known[i])
                {
                    continue;
                }
                glm::vec3 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                {
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= m_Width || ny >= m_Height)
                        {
                            continue;
                        }
                        const std::size_t j = static_cast<std::size_t>(ny) * m_Width + nx;
                        if (known[j])
                        {
                            sum += glm::vec3(straight[j]);
                            ++count;
                        }
                    }
                }
                if (count > 0)
                {
                    const glm::vec3 c = sum / static_cast<float>(count);
                    // Alpha stays 0, so only the hidden colour changes and the visible picture
                    // does not.
                    straight[i] = glm::vec4(c, 0.0f);
                    next[i] = true;
                }
            }
        }
        known = next;
    }
    std::vector<std::uint8_t> bytes(m_Pixels.size() * 4);
    for (std::size_t i = 0; i < straight.size(); ++i)
    {
        const glm::vec4 c = straight[i];
        const std::uint8_t alpha = ToByte(c.a);
        bytes[i * 4 + 0] = ToByte(c.r);
        bytes[i * 4 + 1] = ToByte(c.g);
        bytes[i * 4 + 2] = ToByte(c.b);
        bytes[i * 4 + 3] = alpha;
    }
    // The last argument is the row stride in bytes; rows are packed without padding. A return of 0
    // means failure.
    if (stbi_write_png(path.c_str(), m_Width, m_Height, 4, bytes.data(), m_Width * 4) == 0)
    {
        std::cerr << "texgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}
} // namespace Tools::TexGen
