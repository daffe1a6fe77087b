/*
 * Paints the head portraits of monsters and bosses from signed-distance shapes.
 * PortraitArt::Paint() draws a face on its own canvas, clips it to a rounded card, lays it over
 * the background from Frame() and finishes with the rim from Border(). The face functions share
 * three helpers for lighting, outlined parts and glowing parts, and build the picture back to
 * front, so the order of their calls decides what covers what. Coordinates are absolute and
 * arranged around the line x = 64, so they do not follow a change of canvas size.
 */
#include "tools/texgen/PortraitArt.h"

namespace Tools::TexGen
{
namespace
{
using S = Shapes;
// Used for outlines and also for openings such as mouths, eye sockets and nostrils.
const glm::vec4 Ink = Paints::Hex(0x0b0710);
const glm::vec4 Bone = Paints::Hex(0xf1ead2);

// Lit from above: light at `top`, dark at `bottom`.
Paint Lit(glm::vec4 c, float top = 20.0f, float bottom = 118.0f)
{
    // The gradient is fixed to the canvas, not to the shape, so parts of one face share a single
    // light: a horn near the top comes out pale and a jaw near the bottom dark. With the defaults
    // the plain colour is reached at y = 20 + 0.4 * 98 = 59.2.
    return Paints::Linear3(glm::vec2(64, top), glm::vec2(64, bottom), Paints::Lighten(c, 0.25f), c,
                           Paints::Shade(c, 0.45f), 0.4f);
}

// A shape with a dark outline and top-lit fill.
void Solid(Canvas& c, const Sdf& shape, glm::vec4 colour, float outline = 2.5f)
{
    // The grown ink shape goes first; the fill then covers all but a ring `outline` wide. Since
    // the ring lies outside the shape, a part drawn later also puts its outline over its
    // neighbours.
    c.Fill(S::Offset(shape, outline), Paints::Solid(Ink));
    c.Fill(shape, Lit(colour));
}

// Glowing eyes, mouths and cores: a soft halo, then a bright core.
void Glow(Canvas& c, const Sdf& shape, glm::vec4 colour, float halo = 6.0f)
{
    // The halo is grown by half its softness: the default 6 widens the shape by 3.
    c.Fill(S::Offset(shape, halo * 0.5f), Paints::Solid(Paints::WithAlpha(colour, 0.55f)), halo);
    c.Fill(shape, Paints::Solid(Paints::Lighten(colour, 0.15f)));
    // The brightest layer is inset by 1.5, so a shape needs more than that from centre to edge to
    // show it. The shooter's muzzle, radius 2.5, keeps a core of radius 1.
    c.Fill(S::Offset(shape, -1.5f), Paints::Solid(Paints::Lighten(colour, 0.7f)));
}

// Paints the card background. It has to run before the head is drawn, as it fills the whole card.
void Frame(Canvas& c, const PortraitStyle& s)
{
    // Border() builds the same box; the two must keep equal size and corner radius or the rim will
    // leave the background's edge.
    const Sdf card = S::Box(c.Centre(), glm::vec2(60.0f), s.Boss ? 14.0f : 20.0f);
    const glm::vec4 deep = Paints::Shade(s.Skin, s.Boss ? 0.12f : 0.18f);
    // Bosses get a brighter centre (0.55 against 0.45) and a darker edge (0.12 against 0.18), so
    // their background has more contrast.
    c.Fill(card,
           Paints::Radial(glm::vec2(64, 52), 84.0f, Paints::Shade(s.Skin, s.Boss ? 0.55f : 0.45f), deep));
    // Faint diagonal hatching in the background keeps large flat areas from looking empty.
    c.Fill(S::Intersect(card,
                        [](glm::vec2 p)
                        {
                            // Position along the diagonal. It is positive on the canvas, so the
                            // integer cast below rounds down as the remainder needs.
                            const float v = p.x + p.y;
                            // Remainder of v by 12. For v = 31 the cast gives 2 and m = 31 - 24 =
                            // 7, a gap; for v = 27, m = 3, a dark stripe.
                            const float m = v - 12.0f * static_cast<float>(static_cast<int>(v / 12.0f));
                            // Negative means inside, as for the other shapes. The values mark the
                            // side only and are no true distance, so this shape does not suit
                            // Offset or Stroke.
                            return m < 6.0f ? -1.0f : 1.0f;
                        }),
           Paints::Solid(Paints::Hex(0x000000, 0.08f)));
}

// Draws the rim and, for bosses, the spikes and crown. It runs after the head so that the rim
// hides the clipped edge of the face.
void Border(Canvas& c, const PortraitStyle& s)
{
    const Sdf card = S::Box(c.Centre(), glm::vec2(60.0f), s.Boss ? 14.0f : 20.0f);
    if (!s.Boss)
    {
        c.Stroke(card, 4.0f, Paints::Solid(Paints::Hex(0x2b2d36)));
        c.Stroke(S::Offset(card, -2.5f), 1.5f, Paints::Solid(Paints::Lighten(s.Skin, 0.3f)));
        return;
    }
    // One gradient in canvas coordinates serves spikes, rim and crown, so gold at the top is pale
    // and gold at the bottom dark wherever the parts meet.
    const Paint gold =
        Paints::Linear(glm::vec2(0, 4), glm::vec2(0, 124), Paints::Hex(0xffe08a), Paints::Hex(0x9c6b12));
    // Corner spikes, then the thick gold rim over them.
    for (glm::vec2 corner : {glm::vec2(8, 8), glm::vec2(120, 8), glm::vec2(8, 120), glm::vec2(120, 120)})
    {
        // Points away from the centre. For corner (8, 8) it is (-6, -6), so the tip lands at (2,
        // 2) and the base points at (8 + 15, 8) and (8, 8 + 15).
        const glm::vec2 out = glm::vec2(corner.x < 64 ? -6.0f : 6.0f, corner.y < 64 ? -6.0f : 6.0f);
        const Sdf spike = S::Triangle(corner + out, corner + glm::vec2(out.x * -2.5f, 0),
                                      corner + glm::vec2(0, out.y * -2.5f));
        c.Fill(S::Offset(spike, 1.5f), Paints::Solid(Ink));
        c.Fill(spike, gold);
    }
    // The ink stroke is wider than the gold one on the same line, so a dark edge remains beside
    // the gold.
    c.Stroke(card, 6.5f, Paints::Solid(Ink));
    c.Stroke(card, 4.5f, gold);
    c.Stroke(S::Offset(card, -4.0f), 1.2f, Paints::Solid(Paints::Hex(0xfff1c0, 0.7f)));
    // A small crown at the top centre marks a boss.
    const Sdf crown =
        S::Union({S::Polygon({{50, 2}, {56, 9}, {64, 0}, {72, 9}, {78, 2}, {76, 14}, {52, 14}})});
    // Drawn after the rim, because the crown sits across it and would otherwise be cut by the gold
    // strokes.
    c.Fill(S::Offset(crown, 1.8f), Paints::Solid(Ink));
    c.Fill(crown, gold);
    c.Fill(S::Circle({64, 9}, 2.2f), Paints::Solid(Paints::Lighten(s.Eyes, 0.3f)));
}

// The jaw goes down before the head, which overlaps its upper part; brow, eyes and mouth follow on
// top.
void Brawler(Canvas& c, const PortraitStyle& s)
{
    Solid(c, S::Box({64, 94}, {40, 20}, 12), Paints::Shade(s.Skin, 0.8f));                        // jaw
    Solid(c, S::Box({64, 70}, {36, 28}, 14), s.Skin);                                             // head
    Solid(c, S::Polygon({{26, 56}, {102, 56}, {96, 68}, {32, 68}}), Paints::Shade(s.Skin, 0.7f)); // brow
    Glow(c, S::MirrorX(S::Triangle({72, 72}, {88, 70}, {84, 78}), 64), s.Eyes);
    c.Fill(S::Box({64, 98}, {24, 5}, 3), Paints::Solid(Ink)); // mouth
    for (float x : {44.0f, 84.0f})
    {
        // The tips lean outwards: x = 44 ends at 41 and x = 84 at 87. The base at y = 100 lies
        // within the mouth, which spans 93 to 103, so the tusks rise out of it.
        const Sdf tusk = S::Triangle({x - 5, 100}, {x + 5, 100}, {x + (x < 64 ? -3.0f : 3.0f), 80});
        Solid(c, tusk, Bone, 1.8f);
    }
    c.Fill(S::MirrorX(S::Circle({69, 84}, 2.2f), 64), Paints::Solid(Ink)); // nostrils
}

void Striker(Canvas& c, const PortraitStyle& s)
{
    Solid(c, S::Triangle({56, 36}, {72, 36}, {64, 8}), Paints::Lighten(s.Skin, 0.1f)); // crest
    Solid(c, S::Ellipse({64, 68}, {25, 42}), s.Skin);
    Solid(c, S::MirrorX(S::Polygon({{82, 64}, {96, 58}, {90, 92}, {78, 96}}), 64),
          Paints::Shade(s.Skin, 0.7f)); // cheek plates
    // Rotated about its own centre, so the eye tilts in place, and mirrored afterwards, so both
    // eyes slant symmetrically.
    Glow(c, S::MirrorX(S::Rotate(S::Ellipse({75, 62}, {9, 2.6f}), {75, 62}, -18), 64), s.Eyes, 5);
    c.Fill(S::Segment({54, 96}, {74, 96}, 2.5f), Paints::Solid(Ink));
    c.Fill(S::Segment({64, 70}, {64, 84}, 1.5f), Paints::Solid(Paints::Shade(s.Skin, 0.5f)));
}

// Ears and their inner colour come before the head, whose top edge at y = 48 then hides their
// lower ends.
void Runner(Canvas& c, const PortraitStyle& s)
{
    Solid(c, S::MirrorX(S::Triangle({78, 54}, {102, 14}, {96, 62}), 64),
          Paints::Shade(s.Skin, 0.85f)); // ears
    c.Fill(S::MirrorX(S::Triangle({84, 52}, {99, 24}, {94, 58}), 64),
           Paints::Solid(Paints::Shade(s.Eyes, 0.5f)));
    Solid(c, S::Polygon({{30, 48}, {98, 48}, {88, 86}, {72, 112}, {56, 112}, {40, 86}}),
          s.Skin);                                                          // wedge head
    Solid(c, S::Box({64, 102}, {12, 10}, 6), Paints::Shade(s.Skin, 0.75f)); // snout
    c.Fill(S::Ellipse({64, 96}, {6, 3.5f}), Paints::Solid(Ink));            // nose
    Glow(c, S::MirrorX(S::Circle({80, 70}, 7.5f), 64), s.Eyes, 6);
    // Has to follow the glow, whose bright core would otherwise cover the pupils.
    c.Fill(S::MirrorX(S::Ellipse({80, 70}, {1.8f, 5.5f}), 64), Paints::Solid(Ink)); // pupils
    for (float x : {58.0f, 70.0f})
    {
        // Starts at y = 108, on the snout that ends at 112, and reaches 118, so the fangs hang
        // below it.
        Solid(c, S::Triangle({x - 3, 108}, {x + 3, 108}, {x, 118}), Bone, 1.2f); // fangs
    }
}

// The barrel spans x = 82 to 114 and the helmet 28 to 92, so drawing the helmet later hides the
// barrel's inner 10 px. The face is centred on x = 60 instead of 64, which leaves the muzzle at
// 112 visible; moving the face means moving eye, jaw guard and slots with it.
void Shooter(Canvas& c, const PortraitStyle& s)
{
    // Shoulder cannon behind the head, muzzle towards the viewer's right.
    Solid(c, S::Box({98, 86}, {16, 9}, 3), Paints::Hex(0x3b3e48));
    Solid(c, S::Circle({112, 86}, 8.5f), Paints::Hex(0x4a4e5a));
    c.Fill(S::Circle({112, 86}, 5.0f), Paints::Solid(Ink));
    Glow(c, S::Circle({112, 86}, 2.5f), Paints::Hex(0xffb020), 4);
    Solid(c, S::Segment({46, 34}, {40, 14}, 3.0f), Paints::Hex(0x5a5e6a), 1.5f); // antenna
    c.Fill(S::Circle({40, 14}, 3.0f), Paints::Solid(s.Eyes));
    Solid(c, S::Box({60, 70}, {32, 34}, 16), s.Skin);                    // helmet
    Solid(c, S::Box({60, 98}, {22, 8}, 4), Paints::Shade(s.Skin, 0.6f)); // jaw guard
    for (float x : {48.0f, 56.0f, 64.0f, 72.0f})
    {
        c.Fill(S::Segment({x, 94}, {x, 102}, 2.0f), Paints::Solid(Ink));
    }
    c.Fill(S::Circle({60, 66}, 15.0f), Paints::Solid(Ink)); // eye socket
    // The halo is grown to radius 10 + 4 = 14, just within the socket of radius 15, so a dark ring
    // still shows around the eye.
    Glow(c, S::Circle({60, 66}, 10.0f), s.Eyes, 8);
    c.Fill(S::Circle({56, 62}, 3.0f), Paints::Solid(Paints::Hex(0xffffff, 0.9f)));
}

// Mandibles come first so that the round head covers their roots.
void Spitter(Canvas& c, const PortraitStyle& s)
{
    Solid(c, S::MirrorX(S::Arc({64, 100}, 20, 6, 20, 80), 64), Paints::Shade(s.Skin, 0.7f)); // mandibles
    Solid(c, S::Circle({64, 64}, 36), s.Skin);
    c.Fill(S::Circle({52, 50}, 14), Paints::Solid(Paints::Hex(0xffffff, 0.12f)), 8.0f); // wet sheen
    Glow(c, S::Circle({64, 50}, 8), s.Eyes, 6);
    Glow(c, S::MirrorX(S::Circle({81, 66}, 6), 64), s.Eyes, 5);
    c.Fill(S::Circle({64, 50}, 3), Paints::Solid(Ink));
    c.Fill(S::MirrorX(S::Circle({81, 66}, 2.2f), 64), Paints::Solid(Ink));
    c.Fill(S::Ellipse({64, 88}, {13, 7}), Paints::Solid(Ink)); // mouth
    // Smaller than the ink ellipse above, which stays visible as lips; the colour is halfway
    // between eyes and skin.
    Glow(c, S::Ellipse({64, 89}, {8, 3}), Paints::Mix(s.Eyes, s.Skin, 0.5f), 3);
    // Joining circle and triangle first gives the drop one outline. Drawn separately, the ink of
    // the second would cut through the first.
    Solid(c, S::Union({S::Circle({70, 106}, 4), S::Triangle({66.5f, 105}, {73.5f, 105}, {70, 97})}),
          Paints::Lighten(s.Eyes, 0.2f), 1.5f); // drip
}

void Horned(Canvas& c, const PortraitStyle& s)
{
    // Kept in a variable because the shading band below is intersected with the same shape, which
    // holds the band within the horn's edge.
    const Sdf horn =
        S::MirrorX(S::Polygon({{80, 48}, {92, 40}, {104, 22}, {106, 8}, {112, 26}, {104, 48}, {90, 60}}), 64);
    Solid(c, horn, Bone);
    c.Fill(S::Intersect(horn, S::MirrorX(S::Box({100, 36}, {12, 2}, 1), 64)),
           Paints::Solid(Paints::Shade(Bone, 0.6f)));
    Solid(c, S::Box({64, 72}, {32, 36}, 18), s.Skin);
    Solid(c, S::Polygon({{34, 58}, {94, 58}, {86, 50}, {42, 50}}), Paints::Shade(s.Skin, 0.65f), 2.0f);
    Glow(c, S::MirrorX(S::Box({77, 66}, {7, 3.5f}, 2), 64), s.Eyes, 6);
    // A grin that glows from inside.
    const Sdf mouth = S::Subtract(S::Intersect(S::Circle({64, 70}, 28), S::Box({64, 92}, {24, 8})),
                                  S::Circle({64, 66}, 26));
    // The mouth is a crescent between two circles. On the centre line it runs from 66 + 26 = 92 to
    // 70 + 28 = 98, so it is 6 px thick, and the box trims it to y 84 to 100.
    c.Fill(S::Offset(mouth, 2.0f), Paints::Solid(Ink));
    Glow(c, mouth, s.Eyes, 6);
}

void Titan(Canvas& c, const PortraitStyle& s)
{
    for (float x : {30.0f, 47.0f, 64.0f, 81.0f, 98.0f})
    {
        // Tip height, where smaller is higher: 10 in the middle, 16 beside it, 26 outside. The
        // exact float comparisons hold because x comes from the same whole-number literals;
        // changing the list above means changing them here.
        const float h = x == 64.0f ? 10.0f : (x == 47.0f || x == 81.0f ? 16.0f : 26.0f);
        // Tips fan outwards by 0.15 of the distance from the centre: x = 30 leans by -5.1 to 24.9.
        // The bases at y = 44 are hidden by the head, whose top is at 40.
        Solid(c, S::Triangle({x - 8, 44}, {x + 8, 44}, {x + (x - 64) * 0.15f, h}), Bone, 2.0f);
    }
    Solid(c, S::Box({64, 100}, {44, 18}, 12), Paints::Shade(s.Skin, 0.75f)); // jaw
    Solid(c, S::Box({64, 72}, {42, 32}, 16), s.Skin);
    Solid(c, S::Polygon({{20, 60}, {108, 60}, {98, 74}, {30, 74}}), Paints::Shade(s.Skin, 0.6f));
    Glow(c, S::MirrorX(S::Triangle({72, 78}, {94, 74}, {88, 86}), 64), s.Eyes, 8);
    // Deliberately one-sided, unlike the mirrored parts, and drawn after the eyes because it
    // crosses the left one.
    c.Fill(S::Segment({38, 52}, {50, 84}, 2.0f), Paints::Solid(Paints::Shade(s.Skin, 0.4f))); // scar
    c.Fill(S::Box({64, 104}, {28, 7}, 3), Paints::Solid(Ink));
    for (float x : {42.0f, 86.0f})
    {
        Solid(c, S::Triangle({x - 5, 98}, {x + 5, 98}, {x, 116}), Bone, 1.8f);
    }
    for (float x : {52.0f, 64.0f, 76.0f})
    {
        Solid(c, S::Triangle({x - 3, 98}, {x + 3, 98}, {x, 106}), Bone, 1.0f);
    }
}

// The side heads are finished first, in a darker skin tone, so that the middle neck and head
// overlap them and read as nearer.
void Hydra(Canvas& c, const PortraitStyle& s)
{
    const glm::vec4 side = Paints::Shade(s.Skin, 0.8f);
    for (float dir : {-1.0f, 1.0f})
    {
        // Gives head centres at x = 34 and x = 94. Neck, eye and mouth are placed from this point,
        // so moving it shifts the whole side head, apart from the foot of the neck.
        const glm::vec2 head(64 + dir * 30, 46);
        Solid(c, S::Segment({64 + dir * 12, 120}, head + glm::vec2(0, 10), 16), side); // neck
        Solid(c, S::Ellipse(head, {17, 14}), side);
        // One eye per side head, moved 6 px outwards, so the two heads look away from each other.
        Glow(c, S::Circle(head + glm::vec2(dir * 6, -2), 3.5f), s.Eyes, 5);
        c.Fill(S::Segment(head + glm::vec2(-9, 7), head + glm::vec2(9, 7), 2.0f), Paints::Solid(Ink));
    }
    Solid(c, S::Segment({64, 124}, {64, 80}, 22), s.Skin);
    Solid(c, S::Ellipse({64, 68}, {24, 20}), s.Skin);
    Solid(c, S::Triangle({56, 52}, {72, 52}, {64, 28}), Paints::Lighten(s.Skin, 0.1f), 2.0f); // crest
    Glow(c, S::MirrorX(S::Rotate(S::Ellipse({74, 64}, {6, 3}), {74, 64}, -15), 64), s.Eyes, 6);
    c.Fill(S::Box({64, 80}, {12, 3.5f}, 2), Paints::Solid(Ink));
    for (float x : {56.0f, 72.0f})
    {
        Solid(c, S::Triangle({x - 2.5f, 78}, {x + 2.5f, 78}, {x, 86}), Bone, 1.0f);
    }
}

void Warlord(Canvas& c, const PortraitStyle& s)
{
    // Shared with the gold band below, which is cut to the horn's outline by the intersection.
    const Sdf horn = S::MirrorX(
        S::Polygon({{84, 52}, {100, 46}, {112, 30}, {114, 8}, {122, 32}, {114, 52}, {94, 64}}), 64);
    Solid(c, horn, Paints::Hex(0x2a2230));
    c.Fill(S::Intersect(horn, S::MirrorX(S::Box({110, 24}, {10, 2}), 64)),
           Paints::Solid(Paints::Hex(0xd8b04a)));
    Solid(c, S::Polygon({{30, 46}, {64, 22}, {98, 46}, {100, 96}, {84, 118}, {44, 118}, {28, 96}}),
          s.Skin); // helmet
    Solid(c, S::Polygon({{64, 22}, {70, 46}, {64, 60}, {58, 46}}), Paints::Lighten(s.Skin, 0.15f),
          1.5f);                                              // ridge
    c.Fill(S::Box({64, 70}, {30, 6}, 2), Paints::Solid(Ink)); // visor slit
    // The halo grows the 3 px half-height by 4 to 7, beyond the slit's 6, so some light spills
    // onto the helmet.
    Glow(c, S::Box({64, 70}, {26, 3}, 1.5f), s.Eyes, 8);
    Solid(c, S::Circle({64, 48}, 5), Paints::Hex(0xffd24a), 1.5f); // jewel
    c.Fill(S::Circle({63, 47}, 2), Paints::Solid(Paints::Hex(0xffffff, 0.8f)));
    for (float x : {48.0f, 56.0f, 64.0f, 72.0f, 80.0f})
    {
        c.Fill(S::Segment({x, 92}, {x, 110}, 2.5f), Paints::Solid(Paints::Shade(s.Skin, 0.35f))); // grille
    }
}

// Uses fixed bone and metal colours; the style's skin colour shows on the brow plate alone,
// besides the card and its rim colours.
void Colossus(Canvas& c, const PortraitStyle& s)
{
    Solid(c, S::MirrorX(S::Polygon({{86, 40}, {112, 20}, {106, 52}}), 64), Paints::Hex(0x3a3440));
    Solid(c, S::Box({64, 66}, {40, 40}, 22), Paints::Hex(0xd9d2c2)); // skull mask
    Solid(c, S::Box({64, 100}, {30, 16}, 8), Paints::Hex(0xb9b1a0));
    // Needs its own light range. The plate spans y 30 to 50, which the default range would leave
    // in its pale upper part; 28 to 52 gives it the full run from light to dark.
    c.Fill(S::Box({64, 40}, {30, 10}, 6), Lit(s.Skin, 28, 52)); // armour brow plate
    c.Stroke(S::Box({64, 40}, {30, 10}, 6), 2.0f, Paints::Solid(Ink));
    for (float x : {46.0f, 64.0f, 82.0f})
    {
        c.Fill(S::Circle({x, 40}, 2.2f), Paints::Solid(Paints::Hex(0xe8e0c8)));
    }
    c.Fill(S::MirrorX(S::Ellipse({80, 68}, {12, 11}), 64), Paints::Solid(Ink)); // sockets
    Glow(c, S::MirrorX(S::Circle({80, 69}, 5), 64), s.Eyes, 8);
    c.Fill(S::Triangle({60, 86}, {68, 86}, {64, 78}), Paints::Solid(Ink));
    c.Fill(S::Box({64, 102}, {22, 6}, 2), Paints::Solid(Ink));
    for (float x : {48.0f, 56.0f, 64.0f, 72.0f, 80.0f})
    {
        c.Fill(S::Box({x, 100}, {2.6f, 5}, 1), Paints::Solid(Paints::Hex(0xe8e0c8)));
    }
    for (float x : {34.0f, 94.0f})
    {
        // The tips lean 6 px outwards, to x = 28 and x = 100, and the tusks come last so that they
        // overlap the jaw.
        Solid(c, S::Triangle({x - 6, 104}, {x + 6, 104}, {x + (x < 64 ? -6.0f : 6.0f), 126}), Bone,
              2.0f); // tusks
    }
}
} // namespace

// Listed in the order in which PictureCatalog adds them. The first string becomes the picture's
// file name, so changing it renames the asset; the boss flag selects the rim and the clipping, not
// the face.
std::vector<PortraitStyle> PortraitArt::Portraits()
{
    auto hex = [](std::uint32_t c) { return Paints::Hex(c); };
    return {
        {"head_monster_brawler", "brawler", MonsterFace::Brawler, hex(0xd7262c), hex(0xffd21f), false},
        {"head_monster_striker", "striker", MonsterFace::Striker, hex(0x2ccf4f), hex(0xff9a1a), false},
        {"head_monster_runner", "four-legged runner", MonsterFace::Runner, hex(0x9a36e6), hex(0x3ff4ff),
         false},
        {"head_monster_shooter", "shooter", MonsterFace::Shooter, hex(0xe23a2a), hex(0x9cff2e), false},
        {"head_monster_spitter", "spitter", MonsterFace::Spitter, hex(0x6ad41c), hex(0xff3ad0), false},
        {"head_monster_horned", "horned", MonsterFace::Horned, hex(0xb126c9), hex(0xffb02e), false},
        {"head_boss_titan", "boss: titan", MonsterFace::Titan, hex(0xc4141d), hex(0xffe23a), true},
        {"head_boss_hydra", "boss: hydra", MonsterFace::Hydra, hex(0x1cb85a), hex(0xff4a2a), true},
        {"head_boss_warlord", "boss: warlord", MonsterFace::Warlord, hex(0x7a1fd4), hex(0xff3ad8), true},
        {"head_boss_colossus", "boss: colossus", MonsterFace::Colossus, hex(0xb0123a), hex(0x3cf2ff), true},
    };
}

// Returns a finished card with the layers background, clipped head and rim, in that order. A new
// face needs an enum value, a drawing function and a case here.
Canvas PortraitArt::Paint(const PortraitStyle& style)
{
    // The face gets its own canvas so that its alpha can be cut without touching the background.
    Canvas head(Size, Size);
    // There is no default case: a face value without a case leaves the head canvas blank, and the
    // result is an empty card with its rim.
    switch (style.Face)
    {
    case MonsterFace::Brawler:
        Brawler(head, style);
        break;
    case MonsterFace::Striker:
        Striker(head, style);
        break;
    case MonsterFace::Runner:
        Runner(head, style);
        break;
    case MonsterFace::Shooter:
        Shooter(head, style);
        break;
    case MonsterFace::Spitter:
        Spitter(head, style);
        break;
    case MonsterFace::Horned:
        Horned(head, style);
        break;
    case MonsterFace::Titan:
        Titan(head, style);
        break;
    case MonsterFace::Hydra:
        Hydra(head, style);
        break;
    case MonsterFace::Warlord:
        Warlord(head, style);
        break;
    case MonsterFace::Colossus:
        Colossus(head, style);
        break;
    }
    // The head is clipped to the card; a boss's head may break out over the rim at the top.
    Canvas c(Size, Size);
    Frame(c, style);
    // Differs from the 60 px card of Frame() and Border(): a monster's head stops 2 px inside that
    // edge, a boss's may go 2 px past it.
    const Sdf card = S::Box(c.Centre(), glm::vec2(style.Boss ? 62.0f : 58.0f), 18.0f);
    Canvas clipped(Size, Size);
    clipped.Draw(head, {0, 0});
    for (int y = 0; y < Size; ++y)
    {
        for (int x = 0; x < Size; ++x)
        {
            // Samples at the pixel's centre, hence the half.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Turns signed distance into coverage, giving a one-pixel soft edge: -0.5 or less
            // gives 1, 0 gives 0.5, and 0.5 or more gives 0.
            const float inside = std::clamp(0.5f - card(p), 0.0f, 1.0f);
            // Rows 0 to 39 of a boss are exempt from clipping, which lets horns, spikes and crests
            // cross the card's edge.
            const bool above = style.Boss && p.y < 40.0f;
            glm::vec4 px = clipped.Get(x, y);
            // Colours are straight RGBA, so scaling alpha alone fades the pixel without darkening
            // it.
            px.a *= above ? 1.0f : inside;
            clipped.Set(x, y, px);
        }
    }
    c.Draw(clipped, {0, 0});
    // Comes last, so the rim also passes over horns that break out of the card.
    Border(c, style);
    return c;
}
} // namespace Tools::TexGen
