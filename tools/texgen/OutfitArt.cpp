/*
 * Makes three pictures for an outfit: a tiling colour sheet, a matching metal and gloss sheet, and
 * a store icon. Both sheets ask Classify what lies under each pixel, which keeps their panels,
 * seams, rivets and strips aligned. ColourOf maps materials to the outfit's colours for the colour
 * sheet and the icon, so the two agree. The noise and scratches are seeded from the outfit's Id.
 * The icon does not use the panel layout; it paints a mirrored figure from a list of parts.
 */
#include "tools/texgen/OutfitArt.h"

#include "tools/texgen/ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace Tools::TexGen
{
namespace
{
enum class Material
{
    Main,
    Secondary,
    Trim,
    Accent,
    Seam
};

// Panel layout of the tiling armour sheet: four rows of panels, widths per row adding to 256,
// and which panels are in the secondary colour.
struct PanelRow
{
    int Top;
    int Height;
    std::vector<int> Widths;
    // Needs one entry per width, as Classify reads both lists with the same index.
    std::vector<bool> Secondary;
};

const std::vector<PanelRow>& Rows()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The rows must follow on without gaps.
    static const std::vector<PanelRow> rows = {
        {0, 64, {64, 64, 128}, {false, true, false}},
        {64, 64, {128, 64, 64}, {false, false, true}},
        {128, 64, {96, 96, 64}, {true, false, false}},
        {192, 64, {64, 128, 64}, {false, false, true}},
    };
    return rows;
}

// What lies under a texel: its material, where it is inside its panel and how far from the edge.
struct Texel
{
    Material Kind = Material::Main;
    // Distance to the nearest of the panel's four sides, in texels.
    float EdgeDistance = 0.0f;
    glm::vec2 Local{0.0f};
    glm::vec2 PanelSize{0.0f};
    // Running number across the rows, 0 to 11 with this layout; it decides which panels carry the
    // pattern.
    int Panel = 0;
    float Bevel = 0.0f; // +1 lit edge (top/left), -1 shaded edge (bottom/right), 0 flat
};

// Measured from each panel's own edge. With samples at half-integers only the one at 0.5 is below
// 1.5, so a seam is one texel per panel and two between neighbours.
constexpr float SeamWidth = 1.5f;
constexpr float BevelWidth = 3.0f;
// Puts the rivet between 4.7 and 9.3 texels from the edge, just clear of the bevel, which ends at
// 4.5.
constexpr float RivetInset = 7.0f;
constexpr float RivetRadius = 2.3f;

bool PatternCovers(OutfitPattern pattern, glm::vec2 local, glm::vec2 size)
{
    switch (pattern)
    {
    case OutfitPattern::Stripes:
    {
        const float d = local.x + local.y;
        // Diagonal bands 8 wide, repeating every 40 along x + y: (20, 25) gives 45, remainder 5,
        // and is covered.
        const float band = std::fmod(d, 40.0f);
        return band < 8.0f;
    }
    case OutfitPattern::Chevrons:
    {
        // Folding x about the panel's middle bends the bands into a V: 10 texels off centre, a
        // band sits 8 higher.
        const float v = local.y + std::fabs(local.x - size.x * 0.5f) * 0.8f;
        return std::fmod(v, 32.0f) < 7.0f;
    }
    case OutfitPattern::Split:
        // The test x / w + y / h > 1.3 without the divisions, which covers the bottom right
        // corner.
        return local.x * size.y + local.y * size.x > size.x * size.y * 1.3f;
    case OutfitPattern::Hazard:
    {
        // fmod keeps the sign of its input, so the offset keeps d positive where y exceeds x.
        // Without it, negative values would pass the test below and merge stripes.
        const float d = local.x - local.y + 512.0f;
        return std::fmod(d, 24.0f) < 12.0f && local.y > size.y * 0.55f;
    }
    }
    return false;
}

// Finds the panel under p, then decides the material by precedence: seam, rivet, glowing strip,
// vent, pattern, plain panel. The early returns enforce that order. A point outside the sheet
// matches no panel, keeps a zero size and comes back as Seam.
Texel Classify(const OutfitStyle& style, glm::vec2 p)
{
    Texel t;
    int index = 0;
    for (const PanelRow& row : Rows())
    {
        if (p.y < static_cast<float>(row.Top) || p.y >= static_cast<float>(row.Top + row.Height))
        {
            // Skipped rows still advance the number, so a panel keeps its number whichever row is
            // hit: at y = 70 counting starts at 3.
            index += static_cast<int>(row.Widths.size());
            continue;
        }
        float left = 0.0f;
        for (std::size_t i = 0; i < row.Widths.size(); ++i, ++index)
        {
            const auto w = static_cast<float>(row.Widths[i]);
            // A panel owns its left border but not its right: x = 64 in the first row belongs to
            // the second panel.
            if (p.x >= left + w)
            {
                left += w;
                continue;
            }
            t.Panel = index;
            t.Local = {p.x - left, p.y - static_cast<float>(row.Top)};
            t.PanelSize = {w, static_cast<float>(row.Height)};
            t.Kind = row.Secondary[i] ? Material::Secondary : Material::Main;
            break;
        }
        break;
    }
    const glm::vec2 far = t.PanelSize - t.Local;
    t.EdgeDistance = std::min({t.Local.x, t.Local.y, far.x, far.y});
    if (t.EdgeDistance < SeamWidth)
    {
        t.Kind = Material::Seam;
        return t;
    }
    if (t.EdgeDistance < SeamWidth + BevelWidth)
    {
        // Whichever pair of sides is nearer decides the light; a tie counts as lit. At (2.5, 30)
        // in a 64 x 64 panel, 2.5 beats 34, so the edge is lit.
        t.Bevel = (std::min(t.Local.x, t.Local.y) <= std::min(far.x, far.y)) ? 1.0f : -1.0f;
    }
    // Rivets in the panel corners.
    for (float cx : {RivetInset, t.PanelSize.x - RivetInset})
    {
        for (float cy : {RivetInset, t.PanelSize.y - RivetInset})
        {
            const glm::vec2 d = t.Local - glm::vec2(cx, cy);
            if (d.x * d.x + d.y * d.y < RivetRadius * RivetRadius)
            {
                t.Kind = Material::Trim;
                // The half of the rivet towards the upper left is lit and the other shaded at half
                // strength, so it looks raised.
                t.Bevel = (d.x + d.y < 0.0f) ? 1.0f : -0.5f;
                return t;
            }
        }
    }
    // Glowing strips: one band through the second row, short vertical vents in wide panels.
    if (p.y >= 108.0f && p.y < 112.0f && t.EdgeDistance > 10.0f)
    {
        t.Kind = Material::Accent;
        return t;
    }
    if (t.PanelSize.x >= 128.0f && t.Local.y > 16.0f && t.Local.y < 40.0f)
    {
        const float x = t.Local.x - 20.0f;
        // Gives four vents, each 3 wide, starting at local x 20, 30, 40 and 50.
        if (x > 0.0f && x < 40.0f && std::fmod(x, 10.0f) < 3.0f)
        {
            t.Kind = Material::Accent;
            return t;
        }
    }
    // Leaves panels 1, 4, 7 and 10 plain so the pattern does not cover the whole sheet.
    const bool decorated = (t.Panel % 3) != 1;
    // Only main-colour texels qualify, and the extra 2 texels keep a plain border inside the
    // bevel.
    if (t.Kind == Material::Main && decorated && t.EdgeDistance > SeamWidth + BevelWidth + 2.0f &&
        PatternCovers(style.Pattern, t.Local, t.PanelSize))
    {
        t.Kind = Material::Trim;
    }
    return t;
}

glm::vec4 ColourOf(const OutfitStyle& s, Material m)
{
    switch (m)
    {
    case Material::Main:
        return s.Main;
    case Material::Secondary:
        return s.Secondary;
    case Material::Trim:
        return s.Trim;
    case Material::Accent:
        return s.Accent;
    case Material::Seam:
        return Paints::Shade(s.Secondary, 0.25f);
    }
    return s.Main;
}

// Short light scratches: at most one per 32-pixel cell, each cell's drawn from its hash; cells
// wrap round the texture so the scratches tile with it.
bool Scratched(glm::vec2 p, std::uint32_t seed)
{
    constexpr int cell = 32;
    constexpr int cells = OutfitArt::TextureSize / cell;
    const int cx = static_cast<int>(p.x) / cell;
    const int cy = static_cast<int>(p.y) / cell;
    // A scratch can start in a neighbouring cell and reach into this one. It extends at most 7.5 *
    // 1.4 = 10.5 texels per axis, less than a cell, so one ring of neighbours is enough.
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int x = cx + dx;
            const int y = cy + dy;
            // Only the hash input wraps: column -1 reads the last column and column `cells` reads
            // 0. The origin below keeps the unwrapped x and y so the scratch lies next to p.
            const std::uint32_t h = ValueNoise::Hash((x + cells) % cells, (y + cells) % cells, seed);
            // Passes for 91 of the 256 possible byte values, so roughly a third of the cells hold
            // a scratch.
            if ((h & 0xff) > 90)
            {
                continue;
            }
            // Presence, start and direction use separate bits of the hash, so they do not depend
            // on one another.
            const glm::vec2 origin(static_cast<float>(x * cell) + static_cast<float>((h >> 8) & 31),
                                   static_cast<float>(y * cell) + static_cast<float>((h >> 13) & 31));
            const glm::vec2 dir = glm::vec2(static_cast<float>((h >> 18) & 15) - 7.5f,
                                            static_cast<float>((h >> 22) & 15) - 7.5f) *
                                  1.4f;
            const glm::vec2 w = p - origin;
            const float len2 = dir.x * dir.x + dir.y * dir.y;
            // Finds the nearest point on the scratch; the clamp stops it at the two ends instead
            // of running on as an endless line.
            const float k = len2 > 0.0f ? std::clamp((w.x * dir.x + w.y * dir.y) / len2, 0.0f, 1.0f) : 0.0f;
            const glm::vec2 d = w - dir * k;
            // Compares squared distance, so the scratch is about 0.55 texels wide to either side.
            if (d.x * d.x + d.y * d.y < 0.3f)
            {
                return true;
            }
        }
    }
    return false;
}

// Icon parts are drawn for the right half and mirrored; x = 64 is the centre line.
struct Part
{
    Sdf Shape;
    Material Kind;
};
} // namespace

std::vector<OutfitStyle> OutfitArt::Outfits()
{
    auto hex = [](std::uint32_t c) { return Paints::Hex(c); };
    // Values are matched to the fields of OutfitStyle by position, so reordering those fields
    // means reordering every row.
    return {
        {45001, "Vanguard (default)", hex(0xe9eef3), hex(0x2f6fdc), hex(0xff8a1f), hex(0x52f2ff),
         OutfitPattern::Stripes, 0.25f, 0.55f, 0.8f, 0.7f, false},
        {45002, "Crimson Fang", hex(0xd92a30), hex(0x2a2d36), hex(0xf2c230), hex(0xffe066),
         OutfitPattern::Chevrons, 0.3f, 0.6f, 0.85f, 0.65f, false},
        {45003, "Jade Storm", hex(0x2bc77d), hex(0xeef3ea), hex(0x1b1f24), hex(0xb8ff3c),
         OutfitPattern::Split, 0.2f, 0.55f, 0.6f, 0.7f, false},
        {45004, "Solar Hazard", hex(0xffcc1a), hex(0x2b2d33), hex(0x15161a), hex(0xff6a00),
         OutfitPattern::Hazard, 0.2f, 0.45f, 0.75f, 0.6f, false},
        {45005, "Glacier", hex(0x92dbff), hex(0xc9d3de), hex(0x1d3a78), hex(0xffffff), OutfitPattern::Stripes,
         0.35f, 0.75f, 0.9f, 0.85f, false},
        {45006, "Neon Phantom", hex(0x7b3dff), hex(0x18141f), hex(0xff3ad2), hex(0x3cffff),
         OutfitPattern::Chevrons, 0.6f, 0.8f, 0.9f, 0.85f, true},
        {45007, "Gilded Emperor", hex(0xe8b73c), hex(0x1b1b20), hex(0xc8102e), hex(0xfff2b0),
         OutfitPattern::Split, 0.95f, 0.8f, 0.85f, 0.75f, true},
    };
}

Canvas OutfitArt::MainTexture(const OutfitStyle& style)
{
    Canvas c(TextureSize, TextureSize);
    // Gives each Id its own wear and repeats it on every run; changing an Id changes the look of
    // its sheet.
    const auto seed = static_cast<std::uint32_t>(style.Id);
    c.Generate(
        [&](glm::vec2 p)
        {
            const Texel t = Classify(style, p);
            glm::vec4 colour = ColourOf(style, t.Kind);
            if (t.Kind == Material::Accent)
            {
                // Leaves before bevel, grime and scratches, so glowing strips keep their flat,
                // full colour.
                return colour;
            }
            if (t.Bevel > 0.0f)
            {
                colour = Paints::Lighten(colour, 0.18f * t.Bevel);
            }
            else if (t.Bevel < 0.0f)
            {
                // A shaded edge at -1 scales the colour by 0.75, the dark side of a rivet at -0.5
                // by 0.875.
                colour = Paints::Shade(colour, 1.0f + 0.25f * t.Bevel);
            }
            // Soft grime collects near the seams; broad mottling and fine brushed grain everywhere.
            const float grime = std::clamp((t.EdgeDistance - SeamWidth) / 10.0f, 0.0f, 1.0f);
            const float mottle = ValueNoise::Fractal(p.x, p.y, 64.0f, 4, seed, TextureSize);
            // Dividing y by 32 but x by 2 stretches the noise into vertical streaks, which gives
            // the brushed look.
            const float grain =
                ValueNoise::Smooth(p.x / 2.0f, p.y / 32.0f, seed + 7u, TextureSize / 2, TextureSize / 32);
            // The grime factor rises from 0.88 at the seam to 0.96 from 11.5 texels inwards.
            // There, with both noises at 0.5, k is 0.96 * 0.99 * 0.995, about 0.946.
            const float k = (0.88f + 0.08f * grime) * (0.93f + 0.12f * mottle) * (0.97f + 0.05f * grain);
            colour = Paints::Shade(colour, k);
            // A few scratches catch the light.
            if (t.Kind != Material::Seam && Scratched(p, seed + 13u))
            {
                // Applied after the shading, so a scratch stays bright even where grime has
                // darkened the panel.
                colour = Paints::Lighten(colour, 0.35f);
            }
            colour.a = 1.0f;
            return colour;
        });
    return c;
}

Canvas OutfitArt::MetallicTexture(const OutfitStyle& style)
{
    Canvas c(TextureSize, TextureSize);
    // The offset gives this sheet a different noise seed from the colour sheet: 45501 against
    // 45001 for the first outfit.
    const auto seed = static_cast<std::uint32_t>(style.Id) + 500u;
    c.Generate(
        [&](glm::vec2 p)
        {
            const Texel t = Classify(style, p);
            float metal = style.MainMetal;
            float gloss = style.MainGloss;
            switch (t.Kind)
            {
            case Material::Main:
                break;
            case Material::Secondary:
                metal = style.SecondaryMetal;
                gloss = style.SecondaryGloss;
                break;
            case Material::Trim:
                // Trim is shinier than the main panels; the cap keeps a main value of 0.95 from
                // reaching 1.25.
                metal = std::min(1.0f, style.MainMetal + 0.3f);
                gloss = std::min(1.0f, style.MainGloss + 0.1f);
                break;
            case Material::Accent:
                metal = 0.0f;
                gloss = 0.95f;
                break;
            case Material::Seam:
                metal = 0.2f;
                gloss = 0.15f;
                break;
            }
            // Worn, rougher patches follow the same mottling as the colour texture.
            const float wear = ValueNoise::Fractal(p.x, p.y, 64.0f, 4, seed, TextureSize);
            // Wear of 0 adds 0.05 and wear of 1 takes off 0.1; the two cancel at one third.
            gloss = std::clamp(gloss - 0.15f * wear + 0.05f, 0.0f, 1.0f);
            const float grime = std::clamp((t.EdgeDistance - SeamWidth) / 10.0f, 0.0f, 1.0f);
            gloss *= 0.8f + 0.2f * grime;
            // Metal goes in the colour channels and gloss in alpha. Canvas premultiplies, so a
            // gloss that rounds to zero would lose its metal value on export.
            return glm::vec4(metal, metal, metal, gloss);
        });
    return c;
}

// Paints back to front: card, glow, rim, ground shadow, halo, outline, then the parts. The card
// follows IconSize, but the figure uses fixed coordinates around x = 64, so a new icon size means
// rescaling them.
Canvas OutfitArt::StoreIcon(const OutfitStyle& style)
{
    Canvas c(IconSize, IconSize);
    const glm::vec2 size = c.Size();
    const glm::vec2 centre = c.Centre();

    // Card: dusk gradient with a faint horizon glow, rim in gold for video outfits.
    const Sdf card = Shapes::Box(centre, size * 0.5f - 2.0f, 18.0f);
    c.Fill(card, Paints::Linear(glm::vec2(0, 0), glm::vec2(0, size.y), Paints::Hex(0x283056),
                                Paints::Hex(0x140f24)));
    // The intersection keeps the glow from spilling past the card's rounded corners.
    c.Fill(Shapes::Intersect(card, Shapes::Ellipse(glm::vec2(64, 112), glm::vec2(70, 26))),
           Paints::Radial(glm::vec2(64, 116), 70.0f, Paints::WithAlpha(style.Accent, 0.45f),
                          Paints::WithAlpha(style.Accent, 0.0f)),
           1.0f);
    const glm::vec4 rim = style.VideoUnlock ? Paints::Hex(0xffc83d) : Paints::Lighten(style.Secondary, 0.2f);
    // Moving the outline inwards by half the stroke width puts the rim's outer side exactly on the
    // card's edge.
    c.Stroke(Shapes::Offset(card, -1.5f), 3.0f, Paints::Solid(rim));

    // Front view of the fighter; parts listed back to front.
    using S = Shapes;
    // List order is paint order. Parts on the centre line are given at full width, and mirroring
    // maps them onto themselves.
    std::vector<Part> parts = {
        {S::Segment({72, 82}, {75, 98}, 11.0f), Material::Secondary},                // thigh
        {S::Box({76, 105}, {7, 10}, 3.0f), Material::Main},                          // shin
        {S::Box({78, 117}, {9, 3.5f}, 2.0f), Material::Secondary},                   // foot
        {S::Circle({75, 96}, 4.5f), Material::Trim},                                 // knee pad
        {S::Segment({91, 55}, {95, 76}, 9.0f), Material::Secondary},                 // upper arm
        {S::Segment({95, 77}, {97, 92}, 11.5f), Material::Main},                     // forearm
        {S::Circle({97, 98}, 6.0f), Material::Secondary},                            // fist
        {S::Box({64, 75}, {12, 5}, 2.0f), Material::Secondary},                      // waist
        {S::Polygon({{46, 42}, {82, 42}, {77, 71}, {51, 71}}), Material::Main},      // torso
        {S::Polygon({{56, 47}, {72, 47}, {69, 62}, {59, 62}}), Material::Secondary}, // chest plate
        {S::Circle({64, 53}, 4.0f), Material::Accent},                               // core
        {S::Box({89, 46}, {11, 8}, 4.0f), Material::Main},                           // shoulder
        {S::Box({89, 42}, {9, 2.2f}, 1.0f), Material::Trim},                         // shoulder stripe
        {S::Box({64, 38}, {4, 3}, 1.0f), Material::Secondary},                       // neck
        {S::Box({64, 29}, {10, 9}, 3.5f), Material::Main},                           // head
        {S::Triangle({60, 21}, {68, 21}, {64, 11}), Material::Trim},                 // crest
        {S::Box({64, 30}, {7.5f, 2.4f}, 1.2f), Material::Accent},                    // visor
    };
    std::vector<Sdf> silhouette;
    // Taken by reference because the mirrored shape must be stored back for the painting loop
    // below.
    for (Part& part : parts)
    {
        part.Shape = S::MirrorX(part.Shape, 64.0f);
        silhouette.push_back(part.Shape);
    }
    const Sdf body = S::Union(silhouette);
    c.Fill(S::Ellipse({64, 121}, {30, 4}), Paints::Solid(Paints::Hex(0x000000, 0.45f)), 3.0f);
    c.Fill(S::Offset(body, 5.0f), Paints::Solid(Paints::WithAlpha(style.Accent, 0.25f)), 6.0f);
    // Grows the joined silhouette by 2 pixels. The parts painted over it leave just a dark rim
    // around the whole figure.
    c.Fill(S::Offset(body, 2.0f), Paints::Solid(Paints::Hex(0x0a0c16)));
    for (const Part& part : parts)
    {
        const glm::vec4 base = ColourOf(style, part.Kind);
        if (part.Kind == Material::Accent)
        {
            // Accent parts get a flat, brightened colour and skip the shading and outline, so they
            // look lit from within.
            c.Fill(part.Shape, Paints::Solid(Paints::Lighten(base, 0.3f)));
            continue;
        }
        // Light from the upper left, as the low dusk sun in the city.
        c.Fill(part.Shape, Paints::Linear(glm::vec2(40, 18), glm::vec2(92, 120), Paints::Lighten(base, 0.22f),
                                          Paints::Shade(base, 0.62f)));
        // The thin line separates touching parts of the same material, such as the shoulder and
        // torso.
        c.Stroke(part.Shape, 1.0f, Paints::Solid(Paints::Hex(0x0a0c16, 0.55f)));
    }
    return c;
}
} // namespace Tools::TexGen
