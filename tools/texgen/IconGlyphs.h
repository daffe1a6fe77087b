#pragma once

#include "tools/texgen/Shapes.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Tools::TexGen
{
// One coloured part of a glyph.
struct GlyphLayer
{
    Sdf Shape;
    glm::vec4 Colour{1.0f};
};

// Where a glyph is drawn: glyphs are designed in a 100 x 100 box, mapped to `Origin` with
// `Scale` pixels per unit.
struct GlyphBox
{
    glm::vec2 Origin{0.0f};
    float Scale = 1.0f;
    glm::vec2 P(float x, float y) const { return Origin + glm::vec2(x, y) * Scale; }
    float L(float v) const { return v * Scale; }
};

// The pictograms on the HUD buttons. Each returns its layers back to front. Stateless.
struct IconGlyphs
{
    static std::vector<GlyphLayer> Fist(const GlyphBox& b);
    static std::vector<GlyphLayer> Blade(const GlyphBox& b);
    static std::vector<GlyphLayer> ThunderSlash(const GlyphBox& b);
    static std::vector<GlyphLayer> ThunderStorm(const GlyphBox& b);
    static std::vector<GlyphLayer> Shockwave(const GlyphBox& b);
    static std::vector<GlyphLayer> Jump(const GlyphBox& b);
    static std::vector<GlyphLayer> Up(const GlyphBox& b);
    static std::vector<GlyphLayer> Down(const GlyphBox& b);
    static std::vector<GlyphLayer> Crosshair(const GlyphBox& b);
    static std::vector<GlyphLayer> Jet(const GlyphBox& b);
    static std::vector<GlyphLayer> RingCraft(const GlyphBox& b);
    static std::vector<GlyphLayer> Pause(const GlyphBox& b);
    static std::vector<GlyphLayer> MusicNote(const GlyphBox& b);
    static std::vector<GlyphLayer> Padlock(const GlyphBox& b);
    static std::vector<GlyphLayer> Play(const GlyphBox& b);

    // A lightning bolt whose top is at (x, y), `height` units tall.
    static Sdf Bolt(const GlyphBox& b, float x, float y, float height);
    // A straight bar of `width` from a to b with square ends.
    static Sdf Bar(glm::vec2 a, glm::vec2 b, float width);
};
} // namespace Tools::TexGen
