#pragma once

#include "tools/texgen/Paints.h"
#include "tools/texgen/Shapes.h"

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Tools::TexGen
{
// An RGBA picture being painted, in pixel coordinates with (0, 0) the top-left corner and pixel
// centres at half-integers. Stores premultiplied colour so layers composite correctly. Owns its
// pixels; plain value type.
class Canvas
{
  public:
    Canvas(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    glm::vec2 Size() const { return {static_cast<float>(m_Width), static_cast<float>(m_Height)}; }
    glm::vec2 Centre() const { return Size() * 0.5f; }

    // Straight (not premultiplied) colour of a pixel.
    glm::vec4 Get(int x, int y) const;
    void Set(int x, int y, glm::vec4 straight);

    // Paints `paint` where `shape` is inside (distance < 0), anti-aliased over `softness` pixels;
    // a large softness makes glows and soft shadows.
    void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f, float opacity = 1.0f);
    // A line of `width` pixels along the outline of `shape`.
    void Stroke(const Sdf& shape, float width, const Paint& paint, float softness = 1.0f);
    // Sets every pixel from a function of its centre (for procedural textures).
    void Generate(const std::function<glm::vec4(glm::vec2)>& pixel);
    // Lays `other` over this canvas with its top-left corner at `offset`.
    void Draw(const Canvas& other, glm::ivec2 offset, float opacity = 1.0f);
    // Multiplies every pixel's colour (not alpha) by a function of it: desaturating, dimming.
    void Recolour(const std::function<glm::vec3(glm::vec3)>& change);

    // Writes an 8-bit RGBA PNG. Fully transparent pixels take the colour of their painted
    // neighbours first, so filtered sprites get no dark fringe. Returns false on failure.
    bool WritePng(const std::filesystem::path& path) const;

  private:
    glm::vec4& At(int x, int y) { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }
    const glm::vec4& At(int x, int y) const { return m_Pixels[static_cast<std::size_t>(y) * m_Width + x]; }

    int m_Width;
    int m_Height;
    std::vector<glm::vec4> m_Pixels; // premultiplied
};
} // namespace Tools::TexGen
