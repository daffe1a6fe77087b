/*
 * Paints the images of the game's interface, among them buttons, panels, bars and the title, and
 * returns each as a new canvas. Most painters stack fills and strokes from back to front, starting
 * with the shadow or outer rim and ending with highlights, so the order of the calls decides what
 * stays visible. Round buttons share PaintRound, which takes its face and ring colours from a
 * ButtonLook, and glyphs go on top through DrawGlyph. Margins and line widths are often fixed
 * pixels while other measures follow the canvas size, so very small canvases leave no room for the
 * shapes.
 */
#include "tools/texgen/UiArt.h"

#include "tools/texgen/TitleLettering.h"

#include <algorithm>
#include <cmath>

namespace Tools::TexGen
{
namespace
{
using S = Shapes;
const glm::vec4 Ink = Paints::Hex(0x0a0d1a);

// Joins all layers into one silhouette first, so the shadow and dark outline run round the whole
// glyph and not between its parts. The layers are then filled in list order, later ones on top.
// `scale` affects only the outline and shadow; the layer shapes must already be in canvas pixels.
void DrawGlyph(Canvas& c, const std::vector<GlyphLayer>& layers, float scale)
{
    std::vector<Sdf> all;
    for (const GlyphLayer& l : layers)
    {
        all.push_back(l.Shape);
    }
    const Sdf body = S::Union(all);
    // The floor of 2 pixels takes over below a scale of 0.625, so small icons keep a visible
    // outline.
    const float outline = std::max(2.0f, 3.2f * scale);
    c.Fill(S::Translate(S::Offset(body, outline), glm::vec2(0.0f, 2.5f * scale)),
           Paints::Solid(Paints::Hex(0x000000, 0.45f)), 4.0f * scale);
    c.Fill(S::Offset(body, outline), Paints::Solid(Ink));
    for (const GlyphLayer& l : layers)
    {
        // The gradient is tied to the canvas height and not to the layer, so a small part is lit
        // according to where it sits in the picture.
        const glm::vec2 size = c.Size();
        c.Fill(l.Shape, Paints::Linear(glm::vec2(0, size.y * 0.2f), glm::vec2(0, size.y * 0.8f),
                                       Paints::Lighten(l.Colour, 0.35f), Paints::Shade(l.Colour, 0.82f)));
    }
}

// Soft drop shadow, steel rim, coloured face, accent ring and a glossy highlight.
void PaintRound(Canvas& c, const ButtonLook& look, bool pressed)
{
    const glm::vec2 centre = c.Centre();
    // The margin of 8 pixels leaves room for the shadow, which is moved down and softened. A
    // canvas of 192 gives r = 88.
    const float r = c.Size().x * 0.5f - 8.0f;
    const float drop = pressed ? 1.5f : 4.0f;
    c.Fill(S::Circle(centre + glm::vec2(0, drop), r), Paints::Solid(Paints::Hex(0x000000, 0.5f)), 7.0f);
    // A pressed button moves down 2 pixels while its shadow moves up from 4 to 1.5, so it seems to
    // sit closer to the surface.
    const float sink = pressed ? 2.0f : 0.0f;
    const glm::vec2 at = centre + glm::vec2(0, sink);
    c.Fill(S::Circle(at, r), Paints::Linear(at - glm::vec2(0, r), at + glm::vec2(0, r), Paints::Hex(0xe4ebf5),
                                            Paints::Hex(0x4a5468)));
    // The face covers 88 % of the radius; the rest of the steel disc below it remains visible as
    // the rim. With r = 88 the face is 77.4 and the rim 10.6 pixels wide.
    const float face = r * 0.88f;
    const glm::vec4 top = pressed ? Paints::Shade(look.FaceTop, 0.75f) : look.FaceTop;
    const glm::vec4 bottom = pressed ? Paints::Shade(look.FaceBottom, 0.75f) : look.FaceBottom;
    c.Fill(S::Circle(at, face),
           Paints::Linear(at - glm::vec2(0, face), at + glm::vec2(0, face), top, bottom));
    // The ring lies just inside the edge of the face. Its width follows r, but stays at 1.5 pixels
    // once r drops below about 43.
    c.Stroke(S::Circle(at, face - r * 0.06f), std::max(1.5f, r * 0.035f),
             Paints::Solid(Paints::WithAlpha(look.Ring, 0.85f)));
    c.Stroke(S::Circle(at, face), 1.5f, Paints::Solid(Paints::Hex(0x000000, 0.5f)));
    if (!pressed)
    {
        // The ellipse spans from the top of the face to a tenth of its radius above the centre.
        // Cutting it with a circle 2 pixels smaller keeps the gloss off the dark edge line.
        const Sdf gloss =
            S::Intersect(S::Circle(at, face - 2.0f),
                         S::Ellipse(at - glm::vec2(0, face * 0.55f), glm::vec2(face * 0.8f, face * 0.45f)));
        c.Fill(gloss, Paints::Linear(at - glm::vec2(0, face), at, Paints::Hex(0xffffff, 0.35f),
                                     Paints::Hex(0xffffff, 0.0f)));
    }
}

glm::vec3 Greyed(glm::vec3 rgb)
{
    const float lum = 0.3f * rgb.r + 0.59f * rgb.g + 0.11f * rgb.b;
    return glm::vec3(lum * 0.5f + 0.06f);
}

// A centred box with `inset` pixels free on each side: size 200 x 60 with inset 10 has half size
// 90 x 20. The radius is not limited here, so callers must keep it within the smaller half size;
// passing exactly that value gives half-round ends.
Sdf Rounded(glm::vec2 size, float inset, float radius)
{
    return S::Box(size * 0.5f, size * 0.5f - inset, radius);
}
} // namespace

// In this and the looks below, the colours are passed by position, so their order has to match the
// one ButtonLook expects.
ButtonLook UiArt::Neutral()
{
    return {Paints::Hex(0x3a4a78), Paints::Hex(0x141a33), Paints::Hex(0x5cf0ff)};
}
ButtonLook UiArt::Attack()
{
    return {Paints::Hex(0xff7a2e), Paints::Hex(0x9c1d12), Paints::Hex(0xffd45a)};
}
ButtonLook UiArt::Blade()
{
    return {Paints::Hex(0xe0406a), Paints::Hex(0x5a0f34), Paints::Hex(0xffa0c0)};
}
ButtonLook UiArt::Thunder()
{
    return {Paints::Hex(0x3aa8ff), Paints::Hex(0x0d2f78), Paints::Hex(0xffe03a)};
}
ButtonLook UiArt::Storm()
{
    return {Paints::Hex(0x7a5cff), Paints::Hex(0x22125e), Paints::Hex(0xffe03a)};
}
ButtonLook UiArt::Wave()
{
    return {Paints::Hex(0x20c9b0), Paints::Hex(0x07524e), Paints::Hex(0xb8fff4)};
}
ButtonLook UiArt::Move()
{
    return {Paints::Hex(0x4ccf5c), Paints::Hex(0x135c24), Paints::Hex(0xd8ffb8)};
}
ButtonLook UiArt::Flight()
{
    return {Paints::Hex(0x35d6ff), Paints::Hex(0x0b4c80), Paints::Hex(0xffffff)};
}
ButtonLook UiArt::Armour()
{
    return {Paints::Hex(0xffb52e), Paints::Hex(0x8a4a06), Paints::Hex(0xfff0b0)};
}

Canvas UiArt::RoundButton(int size, const ButtonLook& look, bool pressed)
{
    Canvas c(size, size);
    PaintRound(c, look, pressed);
    return c;
}

Canvas UiArt::SkillIcon(int size, const ButtonLook& look, const std::vector<GlyphLayer>& glyph, bool usable)
{
    Canvas c(size, size);
    PaintRound(c, look, false);
    // 192 pixels is the size at which outline and shadow have their plain widths. The glyph itself
    // is not resized, so the caller has to build it for this canvas size.
    DrawGlyph(c, glyph, static_cast<float>(size) / 192.0f);
    if (!usable)
    {
        // Has to follow the glyph, since it changes what is already painted, and come before the
        // veil, whose own colour is meant to stay.
        c.Recolour(Greyed);
        // A dark veil over the face says "not now" even to colour-blind eyes.
        c.Fill(S::Circle(c.Centre(), c.Size().x * 0.5f - 9.0f), Paints::Solid(Paints::Hex(0x05070d, 0.35f)));
    }
    return c;
}

Canvas UiArt::JoystickBase(int size)
{
    Canvas c(size, size);
    const glm::vec2 centre = c.Centre();
    const float r = c.Size().x * 0.5f - 6.0f;
    c.Fill(S::Circle(centre, r),
           Paints::Radial(centre, r, Paints::Hex(0x10162c, 0.25f), Paints::Hex(0x10162c, 0.6f)));
    c.Stroke(S::Circle(centre, r - 3.0f), 5.0f, Paints::Solid(Paints::Hex(0xdfe8f5, 0.7f)));
    c.Stroke(S::Circle(centre, r * 0.62f), 2.0f, Paints::Solid(Paints::Hex(0x5cf0ff, 0.35f)));
    // Direction marks at the four points.
    for (int i = 0; i < 4; ++i)
    {
        // Each mark is the right-hand triangle turned by 0, 90, 180 or 270 degrees about the
        // centre. On a 256 canvas r is 122, so the tip lies 106 pixels out and the base 88. The
        // offset in the fill below softens the corners.
        const float a = 90.0f * static_cast<float>(i);
        const glm::vec2 tip = S::RotatePoint(centre + glm::vec2(r - 16.0f, 0), centre, a);
        const glm::vec2 l = S::RotatePoint(centre + glm::vec2(r - 34.0f, -14.0f), centre, a);
        const glm::vec2 rr = S::RotatePoint(centre + glm::vec2(r - 34.0f, 14.0f), centre, a);
        c.Fill(S::Offset(S::Triangle(tip, l, rr), 1.5f), Paints::Solid(Paints::Hex(0xdfe8f5, 0.75f)));
    }
    return c;
}

Canvas UiArt::JoystickKnob(int size)
{
    Canvas c(size, size);
    const glm::vec2 centre = c.Centre();
    const float r = c.Size().x * 0.5f - 8.0f;
    c.Fill(S::Circle(centre + glm::vec2(0, 4), r), Paints::Solid(Paints::Hex(0x000000, 0.45f)), 7.0f);
    c.Fill(S::Circle(centre, r), Paints::Linear(centre - glm::vec2(0, r), centre + glm::vec2(0, r),
                                                Paints::Hex(0xf2f6fc), Paints::Hex(0x7d889e)));
    // This gradient runs from bottom to top, against that of the disc below, so the middle of the
    // knob looks hollowed.
    c.Fill(S::Circle(centre, r * 0.72f), Paints::Linear(centre + glm::vec2(0, r), centre - glm::vec2(0, r),
                                                        Paints::Hex(0xe6ecf5), Paints::Hex(0x9aa6bb)));
    c.Stroke(S::Circle(centre, r * 0.72f), 2.0f, Paints::Solid(Paints::Hex(0x5cf0ff, 0.8f)));
    c.Fill(S::Ellipse(centre - glm::vec2(0, r * 0.45f), glm::vec2(r * 0.55f, r * 0.28f)),
           Paints::Solid(Paints::Hex(0xffffff, 0.35f)), 3.0f);
    return c;
}

Canvas UiArt::LockOverlay(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    c.Fill(S::Circle(c.Centre(), s * 0.5f - 2.0f), Paints::Solid(Paints::Hex(0x05070d, 0.6f)));
    // Pixels per glyph unit, with 100 units taking up 80 % of the canvas. For size 200, k is 1.6
    // and the origin lies 80 pixels left of and 73.6 above the centre, which puts glyph point (50,
    // 46) in the middle.
    const float k = s / 100.0f * 0.8f;
    DrawGlyph(c, IconGlyphs::Padlock({c.Centre() - glm::vec2(50.0f * k, 46.0f * k), k}), s / 192.0f * 1.6f);
    return c;
}

Canvas UiArt::VideoBadge(int width, int height)
{
    Canvas c(width, height);
    const glm::vec2 size = c.Size();
    // The inset of 3 pixels leaves room for the white border, which is the same shape grown by 2
    // and painted first.
    const Sdf tag = Rounded(size, 3.0f, size.y * 0.3f);
    c.Fill(S::Offset(tag, 2.0f), Paints::Solid(Paints::Hex(0xffffff)));
    c.Fill(tag, Paints::Linear(glm::vec2(0, 0), glm::vec2(0, size.y), Paints::Hex(0xff7a2e),
                               Paints::Hex(0xd11a2a)));
    // Follows the height alone, so a wider badge keeps the same size of play sign.
    const float k = size.y / 100.0f * 0.75f;
    DrawGlyph(c, IconGlyphs::Play({c.Centre() - glm::vec2(54.0f * k, 50.0f * k), k}), size.y / 192.0f * 1.2f);
    return c;
}

Canvas UiArt::BarFrame(int width, int height)
{
    Canvas c(width, height);
    const glm::vec2 size = c.Size();
    // The radius equals the half height left after the inset, so the ends are half circles. The
    // well below follows the same rule with inset 10, which leaves a rim of 8 pixels and needs a
    // height above 20.
    const Sdf outer = Rounded(size, 2.0f, size.y * 0.5f - 2.0f);
    c.Fill(S::Translate(outer, glm::vec2(0, 2)), Paints::Solid(Paints::Hex(0x000000, 0.45f)), 4.0f);
    c.Fill(outer, Paints::Linear(glm::vec2(0, 0), glm::vec2(0, size.y), Paints::Hex(0xdbe4f2),
                                 Paints::Hex(0x4c566b)));
    const Sdf well = Rounded(size, 10.0f, size.y * 0.5f - 10.0f);
    c.Fill(well, Paints::Linear(glm::vec2(0, 0), glm::vec2(0, size.y), Paints::Hex(0x05070e, 0.95f),
                                Paints::Hex(0x1b2236, 0.9f)));
    c.Stroke(well, 1.5f, Paints::Solid(Paints::Hex(0x000000, 0.7f)));
    return c;
}

Canvas UiArt::BarFill(int width, int height, glm::vec4 top, glm::vec4 bottom, bool stripes)
{
    Canvas c(width, height);
    const glm::vec2 size = c.Size();
    const Sdf bar = Rounded(size, 0.0f, size.y * 0.5f);
    // The original top colour sits at 35 % of the height, with a lighter tone above it and the
    // bottom colour below.
    c.Fill(bar, Paints::Linear3(glm::vec2(0, 0), glm::vec2(0, size.y), Paints::Lighten(top, 0.3f), top,
                                bottom, 0.35f));
    if (stripes)
    {
        c.Fill(S::Intersect(bar,
                            [](glm::vec2 p)
                            {
                                // v is constant along a diagonal, and m is v wrapped to 0..28,
                                // also for negative values: at (5, 20) v = -15 and m = 13, which
                                // is clear. Each period has 12 pixels of stripe and 16 of gap. The
                                // result is only a sign and no real distance, so this shape should
                                // not be offset.
                                const float v = p.x - p.y;
                                const float m = v - 28.0f * std::floor(v / 28.0f);
                                return m < 12.0f ? -1.0f : 1.0f;
                            }),
               Paints::Solid(Paints::Hex(0xffffff, 0.16f)));
    }
    // The highlight covers 8 % to 32 % of the height and stops 0.3 heights short of either end, so
    // the bar must be wider than 0.6 of its height.
    c.Fill(
        S::Intersect(bar, S::Box(glm::vec2(size.x * 0.5f, size.y * 0.2f),
                                 glm::vec2(size.x * 0.5f - size.y * 0.3f, size.y * 0.12f), size.y * 0.12f)),
        Paints::Solid(Paints::Hex(0xffffff, 0.35f)));
    return c;
}

Canvas UiArt::TooltipBanner(int width, int height)
{
    Canvas c(width, height);
    const glm::vec2 size = c.Size();
    // Fades out towards both ends so the banner has no hard sides.
    const float fade = size.x * 0.18f;
    // Opacity by distance to the nearer side: on a banner 500 wide, fade is 90, so x = 45 gives
    // 0.5 and everything from 90 to 410 gives 1. The body and both lines share it and so vanish
    // together.
    auto edge = [size, fade](float x) { return std::clamp(std::min(x, size.x - x) / fade, 0.0f, 1.0f); };
    const Paint body = [edge, size](glm::vec2 p)
    {
        // This c is a colour and hides the canvas of the same name inside the lambda.
        const glm::vec4 c = Paints::Mix(Paints::Hex(0x1c2446), Paints::Hex(0x0b0f22), p.y / size.y);
        return Paints::WithAlpha(c, 0.85f * edge(p.x));
    };
    c.Fill(S::Box(c.Centre(), glm::vec2(size.x * 0.5f, size.y * 0.5f - 8.0f)), body);
    // Each line is 4 pixels thick and touches the body, which starts 8 pixels from the top and
    // ends 8 from the bottom; moving one means moving the other.
    for (float y : {6.0f, size.y - 6.0f})
    {
        const Paint line = [edge](glm::vec2 p)
        { return Paints::WithAlpha(Paints::Hex(0xffb347), edge(p.x)); };
        c.Fill(S::Box(glm::vec2(size.x * 0.5f, y), glm::vec2(size.x * 0.5f, 2.0f)), line);
    }
    // The diamond is 12 pixels high and centred on y = 6, the middle of the upper line, so it has
    // to be painted after the line.
    c.Fill(S::Polygon({{size.x * 0.5f, 0.0f},
                       {size.x * 0.5f + 14.0f, 6.0f},
                       {size.x * 0.5f, 12.0f},
                       {size.x * 0.5f - 14.0f, 6.0f}}),
           Paints::Solid(Paints::Hex(0xffd27a)));
    return c;
}

Canvas UiArt::DialogPanel(int width, int height, glm::vec4 accent, bool ribbon)
{
    Canvas c(width, height);
    const glm::vec2 size = c.Size();
    // The inset of 10 leaves space for the shadow and for the outer half of the 5 pixel border
    // stroke.
    const Sdf outer = Rounded(size, 10.0f, 30.0f);
    c.Fill(S::Translate(outer, glm::vec2(0, 6)), Paints::Solid(Paints::Hex(0x000000, 0.5f)), 12.0f);
    c.Fill(outer, Paints::Linear(glm::vec2(0, 0), glm::vec2(0, size.y), Paints::Hex(0x2b3360, 0.97f),
                                 Paints::Hex(0x121630, 0.97f)));
    // Header band.
    const float header = std::min(84.0f, size.y * 0.18f);
    // Cut with the panel so the band follows its rounded top corners; its colour fades to nothing
    // at the header line.
    c.Fill(S::Intersect(outer, S::Box(glm::vec2(size.x * 0.5f, header * 0.5f),
                                      glm::vec2(size.x * 0.5f, header * 0.5f))),
           Paints::Linear(glm::vec2(0, 0), glm::vec2(0, header), Paints::Hex(0x46528c, 0.9f),
                          Paints::Hex(0x2b3360, 0.0f)));
    c.Fill(S::Box(glm::vec2(size.x * 0.5f, header), glm::vec2(size.x * 0.5f - 60.0f, 1.5f)),
           Paints::Solid(Paints::WithAlpha(accent, 0.8f)));
    if (ribbon)
    {
        // Filling the panel shape keeps the glow inside it. Painted here, it tints the header and
        // its line but not the border, which comes later.
        c.Fill(outer, Paints::Radial(glm::vec2(size.x * 0.5f, header), size.x * 0.45f,
                                     Paints::WithAlpha(accent, 0.35f), Paints::WithAlpha(accent, 0.0f)));
    }
    c.Stroke(outer, 5.0f,
             Paints::Linear(glm::vec2(0, 0), glm::vec2(0, size.y), Paints::Lighten(accent, 0.5f),
                            Paints::Shade(accent, 0.5f)));
    c.Stroke(S::Offset(outer, -8.0f), 1.5f, Paints::Solid(Paints::Hex(0xffffff, 0.18f)));
    // Corner notches.
    for (glm::vec2 k : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)})
    {
        // k holds 0 or 1 for each axis and picks the near or far side, 24 pixels in. Turning the
        // square by 45 degrees about its own centre makes a diamond and leaves it in place.
        const glm::vec2 corner(k.x < 0.5f ? 24.0f : size.x - 24.0f, k.y < 0.5f ? 24.0f : size.y - 24.0f);
        c.Fill(S::Rotate(S::Box(corner, glm::vec2(6.0f), 1.0f), corner, 45.0f),
               Paints::Solid(Paints::Lighten(accent, 0.4f)));
    }
    return c;
}

Canvas UiArt::LevelButton(int size)
{
    Canvas c(size, size);
    const glm::vec2 s = c.Size();
    const Sdf outer = Rounded(s, 8.0f, 30.0f);
    c.Fill(S::Translate(outer, glm::vec2(0, 5)), Paints::Solid(Paints::Hex(0x000000, 0.45f)), 8.0f);
    // Light and neutral: the level form tints it with its normal and selected colours.
    c.Fill(outer,
           Paints::Linear(glm::vec2(0, 0), glm::vec2(0, s.y), Paints::Hex(0xffffff), Paints::Hex(0xaab4c6)));
    const Sdf face = Rounded(s, 18.0f, 22.0f);
    c.Fill(face,
           Paints::Linear(glm::vec2(0, 0), glm::vec2(0, s.y), Paints::Hex(0xc9d2e2), Paints::Hex(0xf4f7fc)));
    c.Stroke(face, 1.5f, Paints::Solid(Paints::Hex(0x000000, 0.3f)));
    // A low skyline across the bottom of the face.
    std::vector<Sdf> towers;
    const float heights[] = {18, 34, 24, 44, 28, 38, 20};
    // Seven equal columns between margins of 22 pixels: a size of 176 gives 132 / 7 = 18.9 each,
    // of which a tower fills 84 %, leaving gaps.
    const float w = (s.x - 44.0f) / 7.0f;
    for (int i = 0; i < 7; ++i)
    {
        const float x = 22.0f + w * (static_cast<float>(i) + 0.5f);
        // The centre is raised by half the tower's height, so all towers stand on the line s.y -
        // 22. Heights are meant for a size of 176 and scale with it: there the tallest runs from
        // 110 to 154.
        towers.push_back(S::Box(glm::vec2(x, s.y - 22.0f - heights[i] * 0.5f * s.y / 176.0f),
                                glm::vec2(w * 0.42f, heights[i] * 0.5f * s.y / 176.0f)));
    }
    c.Fill(S::Intersect(face, S::Union(towers)), Paints::Solid(Paints::Hex(0x8390a8, 0.55f)));
    return c;
}

Canvas UiArt::RectButton(int width, int height, glm::vec4 top, glm::vec4 bottom, bool pressed)
{
    Canvas c(width, height);
    const glm::vec2 s = c.Size();
    const float radius = s.y * 0.3f;
    const Sdf outer = Rounded(s, 6.0f, radius);
    if (!pressed)
    {
        c.Fill(S::Translate(outer, glm::vec2(0, 5)), Paints::Solid(Paints::Hex(0x000000, 0.5f)), 6.0f);
    }
    // Pressing moves the body down 3 pixels and drops the shadow. The face is derived from the
    // body and so moves with it, while the gradients stay tied to the canvas.
    const Sdf body = pressed ? S::Translate(outer, glm::vec2(0, 3)) : outer;
    const glm::vec4 t = pressed ? Paints::Shade(top, 0.8f) : top;
    const glm::vec4 b = pressed ? Paints::Shade(bottom, 0.8f) : bottom;
    c.Fill(body,
           Paints::Linear(glm::vec2(0, 0), glm::vec2(0, s.y), Paints::Hex(0xf4f7fb), Paints::Hex(0x4a5468)));
    // Shrinking by 4 pixels leaves that much of the light body showing as an edge around the face.
    const Sdf face = S::Offset(body, -4.0f);
    c.Fill(face, Paints::Linear(glm::vec2(0, 0), glm::vec2(0, s.y), t, b));
    if (!pressed)
    {
        c.Fill(
            S::Intersect(face, S::Box(glm::vec2(s.x * 0.5f, s.y * 0.3f), glm::vec2(s.x * 0.5f, s.y * 0.2f))),
            Paints::Solid(Paints::Hex(0xffffff, 0.18f)));
    }
    c.Stroke(face, 1.5f, Paints::Solid(Paints::Hex(0x000000, 0.45f)));
    return c;
}

Canvas UiArt::MenuTitle(int width, int height, bool channelVariant)
{
    Canvas c(width, height);
    const glm::vec2 s = c.Size();
    const std::string word = "QUORVANE";
    const float gap = 16.0f;
    // Fits the word to the width less 90 pixels, so the canvas has to be wider than that. The word
    // measures 912 units, so a canvas of 1002 gives a scale of 1 and letters 140 pixels high.
    const float scale = (s.x - 90.0f) / TitleLettering::Width(word, gap);
    const float letterHeight = TitleLettering::LetterHeight * scale;
    // Centres the unslanted word and then moves it 6 pixels left; the lean, which Width leaves
    // out, pushes the tops to the right.
    const glm::vec2 origin((s.x - TitleLettering::Width(word, gap) * scale) * 0.5f - 6.0f,
                           s.y * 0.42f - letterHeight * 0.5f);
    // The passes below sample this shape again and again, so it is baked for exactly this canvas
    // size. The shadow's shift is a whole 6 pixels, which keeps its samples on pixel centres and
    // in the table.
    const Sdf letters = S::Baked(TitleLettering::Word(word, origin, scale, gap, 0.16f), width, height);

    // The variant changes colours only; both versions share the same geometry.
    const glm::vec4 glow = channelVariant ? Paints::Hex(0xff3a3a) : Paints::Hex(0xff8a1f);
    const glm::vec4 top = channelVariant ? Paints::Hex(0xfff7d6) : Paints::Hex(0xffffff);
    const glm::vec4 middle = channelVariant ? Paints::Hex(0xffc23a) : Paints::Hex(0xa9d4ff);
    const glm::vec4 bottom = channelVariant ? Paints::Hex(0x9a4a00) : Paints::Hex(0x2f5fb8);
    const float y0 = origin.y;
    const float y1 = origin.y + letterHeight;

    c.Fill(S::Offset(letters, 18.0f), Paints::Solid(Paints::WithAlpha(glow, 0.5f)), 22.0f);
    c.Fill(S::Translate(S::Offset(letters, 9.0f), glm::vec2(0, 6)),
           Paints::Solid(Paints::Hex(0x000000, 0.6f)), 6.0f);
    // Each outline is narrower than the one painted before it, so a band of each remains: 5 pixels
    // of dark edge, then 4 of glow colour, then the letters. Another order would bury the narrower
    // ones.
    c.Fill(S::Offset(letters, 9.0f), Paints::Solid(Paints::Hex(0x0b0f26)));
    c.Fill(S::Offset(letters, 4.0f), Paints::Linear(glm::vec2(0, y0), glm::vec2(0, y1),
                                                    Paints::Lighten(glow, 0.3f), Paints::Shade(glow, 0.6f)));
    c.Fill(letters, Paints::Linear3(glm::vec2(0, y0), glm::vec2(0, y1), top, middle, bottom, 0.52f));
    // Chrome horizon: a hard light edge across the middle of the letters.
    c.Fill(S::Intersect(letters, S::Box(glm::vec2(s.x * 0.5f, y0 + letterHeight * 0.26f),
                                        glm::vec2(s.x * 0.5f, letterHeight * 0.26f))),
           Paints::Solid(Paints::Hex(0xffffff, 0.22f)));
    c.Stroke(S::Offset(letters, -3.0f), 1.5f, Paints::Solid(Paints::Hex(0xffffff, 0.4f)));

    // Underline with a centre diamond.
    const float lineY = y1 + 34.0f;
    const Paint fadeLine = [s, glow](glm::vec2 p)
    {
        // Full strength at the centre and zero at 42 % of the width to either side. The box
        // reaches 45 %, so its square ends are already invisible.
        const float k = std::clamp(1.0f - std::fabs(p.x - s.x * 0.5f) / (s.x * 0.42f), 0.0f, 1.0f);
        return Paints::WithAlpha(Paints::Lighten(glow, 0.2f), k);
    };
    c.Fill(S::Box(glm::vec2(s.x * 0.5f, lineY), glm::vec2(s.x * 0.45f, 2.5f)), fadeLine);
    const glm::vec2 d(s.x * 0.5f, lineY);
    // A dark diamond, grown by 2 pixels, goes under the smaller bright one and parts it from the
    // line behind.
    c.Fill(S::Offset(S::Polygon({d + glm::vec2(0, -12), d + glm::vec2(22, 0), d + glm::vec2(0, 12),
                                 d + glm::vec2(-22, 0)}),
                     2.0f),
           Paints::Solid(Paints::Hex(0x0b0f26)));
    c.Fill(S::Polygon(
               {d + glm::vec2(0, -10), d + glm::vec2(19, 0), d + glm::vec2(0, 10), d + glm::vec2(-19, 0)}),
           Paints::Solid(Paints::Lighten(glow, 0.35f)));
    return c;
}

Canvas UiArt::MusicIcon(int size, bool on)
{
    Canvas c(size, size);
    PaintRound(c, Neutral(), false);
    const float k = static_cast<float>(size) / 100.0f * 0.52f;
    // Shared by the note and the slash, so the slash keeps crossing the note at any size.
    const GlyphBox box{c.Centre() - glm::vec2(57.0f * k, 52.0f * k), k};
    DrawGlyph(c, IconGlyphs::MusicNote(box), static_cast<float>(size) / 192.0f * 1.3f);
    if (!on)
    {
        // Greying comes before the slash, which would otherwise lose its red.
        c.Recolour(Greyed);
        const Sdf slash = S::Segment(box.P(6, 6), box.P(94, 94), box.L(11));
        c.Fill(S::Offset(slash, 3.0f), Paints::Solid(Ink));
        c.Fill(slash, Paints::Solid(Paints::Hex(0xff4040)));
    }
    return c;
}

Canvas UiArt::Coin(int size)
{
    Canvas c(size, size);
    const glm::vec2 centre = c.Centre();
    const float r = c.Size().x * 0.5f - 3.0f;
    c.Fill(S::Circle(centre + glm::vec2(0, 1.5f), r), Paints::Solid(Paints::Hex(0x000000, 0.4f)), 3.0f);
    c.Fill(S::Circle(centre, r), Paints::Solid(Paints::Hex(0x7a4a00)));
    c.Fill(S::Circle(centre, r - 2.0f), Paints::Linear(centre - glm::vec2(r), centre + glm::vec2(r),
                                                       Paints::Hex(0xfff0a0), Paints::Hex(0xd98a00)));
    // The gradient is reversed against the disc below, light at the lower right, so the middle of
    // the coin looks sunken.
    c.Fill(S::Circle(centre, r * 0.72f), Paints::Linear(centre + glm::vec2(r), centre - glm::vec2(r),
                                                        Paints::Hex(0xffe27a), Paints::Hex(0xc87800)));
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i)
    {
        // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart, which
        // makes five tips. Subtracting 90 degrees puts the first tip at the top.
        const float rr = (i % 2 == 0) ? r * 0.5f : r * 0.22f;
        star.push_back(
            S::RotatePoint(centre + glm::vec2(rr, 0), centre, 36.0f * static_cast<float>(i) - 90.0f));
    }
    c.Fill(S::Translate(S::Polygon(star), glm::vec2(0.8f, 0.8f)), Paints::Solid(Paints::Hex(0x8a5200, 0.8f)));
    c.Fill(S::Polygon(star), Paints::Solid(Paints::Hex(0xfff6c8)));
    c.Fill(S::Intersect(S::Circle(centre, r - 3.0f), S::Ellipse(centre - glm::vec2(r * 0.25f, r * 0.45f),
                                                                glm::vec2(r * 0.45f, r * 0.22f))),
           Paints::Solid(Paints::Hex(0xffffff, 0.45f)), 2.0f);
    return c;
}

Canvas UiArt::WhitePixel(int size)
{
    Canvas c(size, size);
    c.Generate([](glm::vec2) { return glm::vec4(1.0f); });
    return c;
}

Canvas UiArt::EdgeVignette(int width, int height)
{
    Canvas c(width, height);
    const glm::vec2 size = c.Size();
    c.Generate(
        [size](glm::vec2 p)
        {
            // A rounded rectangle: the band runs round all four edges, thickest in the corners, and
            // the middle stays fully clear.
            const glm::vec2 q(std::abs(p.x / size.x * 2.0f - 1.0f), std::abs(p.y / size.y * 2.0f - 1.0f));
            // q runs from 0 in the middle to 1 at the edges. The fourth powers give 1 at the
            // middle of an edge and about 1.19 in a corner, so the corners reach full strength
            // earlier.
            const float r = std::pow(std::pow(q.x, 4.0f) + std::pow(q.y, 4.0f), 0.25f);
            // Clear up to r = 0.68 and full from 1: r = 0.84 gives t = 0.5 and an opacity of 0.5.
            // The curve in the next line flattens at both ends, so the band starts without a
            // visible edge.
            const float t = std::clamp((r - 0.68f) / (1.0f - 0.68f), 0.0f, 1.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, t * t * (3.0f - 2.0f * t));
        });
    return c;
}
} // namespace Tools::TexGen
