/*
 * Builds the button pictograms as lists of coloured signed-distance shapes. Coordinates are
 * written in the 100-unit design box and pass through GlyphBox, P for points and L for lengths, so
 * one glyph works at different sizes and positions. Nothing is painted here: the caller gets the
 * layers and draws them in list order, later ones on top. Many glyphs rely on that order to hide
 * the ends of parts beneath.
 */
#include "tools/texgen/IconGlyphs.h"

#include "tools/texgen/Paints.h"

#include <glm/geometric.hpp>

namespace Tools::TexGen
{
namespace
{
using S = Shapes;
const glm::vec4 White = Paints::Hex(0xf4f7fb);
const glm::vec4 Steel = Paints::Hex(0xc3cedd);
const glm::vec4 Volt = Paints::Hex(0xffe03a);
const glm::vec4 Flame = Paints::Hex(0xff8a1f);
const glm::vec4 Cyan = Paints::Hex(0x5cf0ff);

// Builds the sword upright with its tip at y = 4, then turns the whole union about the box centre,
// so extra parts must be turned about the same point to stay aligned.
Sdf Sword(const GlyphBox& b, float degrees)
{
    const glm::vec2 c = b.P(50, 50);
    const Sdf blade = S::Polygon({b.P(50, 4), b.P(57, 16), b.P(57, 62), b.P(43, 62), b.P(43, 16)});
    const Sdf guard = S::Box(b.P(50, 67), glm::vec2(b.L(17), b.L(4.5f)), b.L(2));
    // Spans y 71 to 89, overlapping the guard (to 71.5) and the pommel (from 87.5) so the union
    // has no gap.
    const Sdf grip = S::Box(b.P(50, 80), glm::vec2(b.L(4.5f), b.L(9)), b.L(1));
    const Sdf pommel = S::Circle(b.P(50, 93), b.L(5.5f));
    return S::Rotate(S::Union({blade, guard, grip, pommel}), c, degrees);
}
} // namespace

// Takes points and width already mapped to pixels, unlike Bolt, which takes box units.
Sdf IconGlyphs::Bar(glm::vec2 a, glm::vec2 c, float width)
{
    const glm::vec2 d = c - a;
    const float len = glm::length(d);
    // n is the unit normal scaled to half the width. From (50, 6) to (50, 26) with width 7 it is
    // (-3.5, 0), so the sides lie at x 46.5 and 53.5. Equal end points give a zero normal instead
    // of a division by zero.
    const glm::vec2 n = len > 0.0f ? glm::vec2(-d.y, d.x) / len * (width * 0.5f) : glm::vec2(0.0f);
    return S::Polygon({a + n, c + n, c - n, a - n});
}

Sdf IconGlyphs::Bolt(const GlyphBox& b, float x, float y, float h)
{
    const float k = h / 100.0f;
    // The outline is designed 100 units tall around column 50, then scaled and moved to x. For
    // Bolt(b, 56, 2, 96), k is 0.96 and the tip (36, 100) lands at (42.56, 98).
    auto p = [&](float px, float py) { return b.P(x + (px - 50.0f) * k, y + py * k); };
    return S::Polygon({p(60, 0), p(28, 52), p(48, 52), p(36, 100), p(76, 38), p(55, 38), p(72, 0)});
}

std::vector<GlyphLayer> IconGlyphs::Fist(const GlyphBox& b)
{
    std::vector<Sdf> fingers;
    // The boxes are 13.6 units wide but 13.5 apart, so neighbouring fingers just overlap and merge
    // into one shape.
    for (float x : {30.0f, 43.5f, 57.0f, 70.5f})
    {
        fingers.push_back(S::Box(b.P(x, 36), glm::vec2(b.L(6.8f), b.L(12)), b.L(6)));
    }
    return {
        {S::Union({S::Segment(b.P(80, 20), b.P(92, 8), b.L(5)), S::Segment(b.P(86, 34), b.P(98, 30), b.L(5)),
                   S::Segment(b.P(68, 12), b.P(72, 0), b.L(5))}),
         Volt},
        {S::Box(b.P(50, 84), glm::vec2(b.L(19), b.L(9)), b.L(3)), Flame},
        {S::Union({S::Union(fingers), S::Box(b.P(50, 58), glm::vec2(b.L(27), b.L(17)), b.L(9))}), White},
        {S::Segment(b.P(26, 58), b.P(56, 54), b.L(12)), Steel},
    };
}

std::vector<GlyphLayer> IconGlyphs::Blade(const GlyphBox& b)
{
    return {
        {S::Arc(b.P(50, 50), b.L(42), b.L(6), 170, 280), Paints::WithAlpha(Cyan, 0.9f)},
        {Sword(b, 45), White},
        {S::Rotate(S::Segment(b.P(50, 18), b.P(50, 58), b.L(3)), b.P(50, 50), 45), Steel},
    };
}

std::vector<GlyphLayer> IconGlyphs::ThunderSlash(const GlyphBox& b)
{
    return {
        {Sword(b, -40), Paints::Hex(0xd8ecff)},
        {Bolt(b, 56, 2, 96), Volt},
    };
}

std::vector<GlyphLayer> IconGlyphs::ThunderStorm(const GlyphBox& b)
{
    const Sdf cloud =
        S::Union({S::Circle(b.P(30, 38), b.L(15)), S::Circle(b.P(50, 26), b.L(19)),
                  S::Circle(b.P(71, 36), b.L(15)), S::Box(b.P(50, 43), glm::vec2(b.L(34), b.L(9)), b.L(9))});
    // The bolts start at y 46 and 50, above the cloud's lower edge at 52. The cloud comes second
    // and hides their tops.
    return {
        {S::Union({Bolt(b, 28, 46, 44), Bolt(b, 52, 50, 50), Bolt(b, 76, 46, 44)}), Volt},
        {cloud, Paints::Hex(0xcdd8ef)},
    };
}

std::vector<GlyphLayer> IconGlyphs::Shockwave(const GlyphBox& b)
{
    const glm::vec2 c = b.P(50, 50);
    std::vector<glm::vec2> star;
    for (int i = 0; i < 16; ++i)
    {
        // Radii alternate between 24 and 9 over 16 steps of 22.5 degrees, one full turn, which
        // makes an eight-pointed star.
        const float r = b.L(i % 2 == 0 ? 24.0f : 9.0f);
        star.push_back(S::RotatePoint(c + glm::vec2(r, 0.0f), c, 22.5f * static_cast<float>(i) - 90.0f));
    }
    return {
        {S::Union({S::Arc(c, b.L(36), b.L(6), -40, 50), S::Arc(c, b.L(36), b.L(6), 140, 230),
                   S::Arc(c, b.L(46), b.L(4), 60, 120), S::Arc(c, b.L(46), b.L(4), 240, 300)}),
         Cyan},
        {S::Polygon(star), Paints::Hex(0xfff4b8)},
    };
}

std::vector<GlyphLayer> IconGlyphs::Jump(const GlyphBox& b)
{
    return {
        {S::Box(b.P(50, 88), glm::vec2(b.L(30), b.L(4.5f)), b.L(3)), Steel},
        {S::Polyline({b.P(24, 70), b.P(50, 46), b.P(76, 70)}, b.L(12)), Paints::WithAlpha(White, 0.75f)},
        {S::Polyline({b.P(24, 44), b.P(50, 20), b.P(76, 44)}, b.L(12)), White},
    };
}

std::vector<GlyphLayer> IconGlyphs::Up(const GlyphBox& b)
{
    return {{S::Polyline({b.P(20, 64), b.P(50, 34), b.P(80, 64)}, b.L(15)), White}};
}

std::vector<GlyphLayer> IconGlyphs::Down(const GlyphBox& b)
{
    // Up mirrored about y = 50: 64 becomes 36 and 34 becomes 66. Keep the two in step.
    return {{S::Polyline({b.P(20, 36), b.P(50, 66), b.P(80, 36)}, b.L(15)), White}};
}

std::vector<GlyphLayer> IconGlyphs::Crosshair(const GlyphBox& b)
{
    const glm::vec2 c = b.P(50, 50);
    // The bars stop 24 units from the centre, well clear of the dot with radius 8.
    return {
        {S::Union({S::Ring(c, b.L(28), b.L(6)), Bar(b.P(50, 6), b.P(50, 26), b.L(7)),
                   Bar(b.P(50, 74), b.P(50, 94), b.L(7)), Bar(b.P(6, 50), b.P(26, 50), b.L(7)),
                   Bar(b.P(74, 50), b.P(94, 50), b.L(7))}),
         White},
        {S::Circle(c, b.L(8)), Paints::Hex(0xff5a3a)},
    };
}

std::vector<GlyphLayer> IconGlyphs::Jet(const GlyphBox& b)
{
    // Only the right half is listed. The mirror axis is a pixel coordinate, so it has to go
    // through P as well.
    const Sdf hull = S::MirrorX(S::Polygon({b.P(50, 4), b.P(57, 34), b.P(94, 62), b.P(92, 71), b.P(58, 64),
                                            b.P(60, 80), b.P(72, 88), b.P(70, 93), b.P(50, 90)}),
                                b.P(50, 0).x);
    // The flame tips reach y = 104, slightly below the design box. The hull is drawn later and
    // covers their roots at y = 90.
    return {
        {S::MirrorX(S::Triangle(b.P(52, 90), b.P(60, 90), b.P(56, 104)), b.P(50, 0).x), Flame},
        {S::Union(
             {S::Segment(b.P(10, 30), b.P(10, 48), b.L(4)), S::Segment(b.P(90, 30), b.P(90, 48), b.L(4))}),
         Paints::WithAlpha(Cyan, 0.8f)},
        {hull, White},
        {S::Ellipse(b.P(50, 36), glm::vec2(b.L(4.5f), b.L(11))), Cyan},
    };
}

std::vector<GlyphLayer> IconGlyphs::RingCraft(const GlyphBox& b)
{
    const glm::vec2 c = b.P(50, 56);
    const Sdf ring =
        S::Subtract(S::Ellipse(c, glm::vec2(b.L(44), b.L(17))), S::Ellipse(c, glm::vec2(b.L(30), b.L(9))));
    std::vector<Sdf> flames;
    for (float x : {30.0f, 50.0f, 70.0f})
    {
        // The middle flame is longer. The exact float comparison holds because 50 comes unchanged
        // from the list above.
        flames.push_back(S::Triangle(b.P(x - 6, 68), b.P(x + 6, 68), b.P(x, x == 50.0f ? 98.0f : 90.0f)));
    }
    // The ring comes after the flames and the dome, so its front edge hides the flame roots at y =
    // 68 and the dome's lower part.
    return {
        {S::Union(flames), Flame},
        {S::Circle(b.P(50, 40), b.L(15)), Steel},
        {ring, White},
        {S::Box(b.P(50, 42), glm::vec2(b.L(9), b.L(3.5f)), b.L(2)), Cyan},
    };
}

std::vector<GlyphLayer> IconGlyphs::Pause(const GlyphBox& b)
{
    return {{S::Union({S::Box(b.P(36, 50), glm::vec2(b.L(8), b.L(26)), b.L(3)),
                       S::Box(b.P(64, 50), glm::vec2(b.L(8), b.L(26)), b.L(3))}),
             White}};
}

std::vector<GlyphLayer> IconGlyphs::MusicNote(const GlyphBox& b)
{
    // The second note is the first moved 38 units right and 8 up, and the beam slopes to match,
    // overlapping both stem tops.
    const Sdf heads =
        S::Union({S::Rotate(S::Ellipse(b.P(32, 76), glm::vec2(b.L(12), b.L(9))), b.P(32, 76), -20),
                  S::Rotate(S::Ellipse(b.P(70, 68), glm::vec2(b.L(12), b.L(9))), b.P(70, 68), -20)});
    const Sdf stems =
        S::Union({Bar(b.P(41, 74), b.P(41, 20), b.L(6)), Bar(b.P(79, 66), b.P(79, 12), b.L(6))});
    const Sdf beam = S::Polygon({b.P(38, 18), b.P(82, 8), b.P(82, 22), b.P(38, 32)});
    return {{S::Union({heads, stems, beam}), White}};
}

std::vector<GlyphLayer> IconGlyphs::Padlock(const GlyphBox& b)
{
    // The arc ends at x 32 and 68, where the straight bars take over. They run to y = 54, and the
    // body, whose top is at 44, hides their ends. The keyhole is cut out, so whatever lies behind
    // the icon shows through.
    return {
        {S::Union({S::Arc(b.P(50, 40), b.L(18), b.L(9), 180, 360), Bar(b.P(32, 40), b.P(32, 54), b.L(9)),
                   Bar(b.P(68, 40), b.P(68, 54), b.L(9))}),
         Steel},
        {S::Subtract(S::Box(b.P(50, 66), glm::vec2(b.L(28), b.L(22)), b.L(6)),
                     S::Union({S::Circle(b.P(50, 62), b.L(6)), Bar(b.P(50, 62), b.P(50, 78), b.L(5))})),
         Paints::Hex(0xffc93d)},
    };
}

std::vector<GlyphLayer> IconGlyphs::Play(const GlyphBox& b)
{
    // Offset grows the triangle by 3 units on its sides, so the shape is larger than its corner
    // points suggest.
    return {{S::Offset(S::Triangle(b.P(34, 22), b.P(80, 50), b.P(34, 78)), b.L(3)), White}};
}
} // namespace Tools::TexGen
