/*
 * Builds the title word as a single shape by placing each letter in a 100 x 140 cell, joining the
 * cells, leaning the result and finally scaling it to pixels. All layout before that last step is
 * in letter units. HasLetter guards Letter, so its list and the cases of the switch have to change
 * together.
 */
#include "tools/texgen/TitleLettering.h"

#include "tools/texgen/IconGlyphs.h"

#include <cassert>
#include <vector>

namespace Tools::TexGen
{
namespace
{
using S = Shapes;
constexpr float Stroke = 27.0f;

// A letter in its own units, top-left at (0, 0).
Sdf Letter(char letter)
{
    const auto box = [](float cx, float cy, float hx, float hy, float r = 0.0f) {
        return S::Box({cx, cy}, {hx, hy}, r);
    };
    // Diagonal strokes run up to or past the edges of this cell and are cut by it, which gives
    // them flat ends at the top and bottom.
    const Sdf cell = box(50, 70, 50, 70);
    switch (letter)
    {
    case 'O':
        return S::Subtract(box(50, 70, 50, 70, 34), box(50, 70, 50 - Stroke, 70 - Stroke, 10));
    case 'Q':
        return S::Union({S::Subtract(box(50, 70, 50, 70, 34), box(50, 70, 50 - Stroke, 70 - Stroke, 10)),
                         S::Intersect(IconGlyphs::Bar({56, 100}, {102, 150}, 26), box(60, 90, 50, 60))});
    case 'U':
        // The hole starts at y = -50, above the letter, so the top stays open.
        return S::Subtract(box(50, 70, 50, 70, 32), box(50, 40, 50 - Stroke, 70 + 20, 10));
    case 'R':
        return S::Union({box(Stroke / 2, 70, Stroke / 2, 70),
                         S::Subtract(box(46, 39, 46, 39, 26), box(42, 39, 46 - Stroke, 39 - Stroke + 2, 6)),
                         S::Intersect(IconGlyphs::Bar({44, 70}, {90, 150}, 30), cell)});
    case 'V':
        return S::Intersect(
            S::Union({IconGlyphs::Bar({10, -20}, {50, 150}, 30), IconGlyphs::Bar({90, -20}, {50, 150}, 30)}),
            S::Intersect(cell, S::Polygon({{-10, 0}, {110, 0}, {58, 150}, {42, 150}})));
    case 'A':
        return S::Intersect(S::Union({IconGlyphs::Bar({50, -10}, {8, 150}, 30),
                                      IconGlyphs::Bar({50, -10}, {92, 150}, 30), box(50, 100, 26, 11)}),
                            cell);
    case 'N':
        return S::Union({box(Stroke / 2, 70, Stroke / 2, 70), box(100 - Stroke / 2, 70, Stroke / 2, 70),
                         S::Intersect(IconGlyphs::Bar({14, 0}, {86, 140}, 30), cell)});
    case 'E':
        return S::Union({box(Stroke / 2, 70, Stroke / 2, 70), box(50, Stroke / 2, 50, Stroke / 2),
                         box(44, 70, 44, 12), box(50, 140 - Stroke / 2, 50, Stroke / 2)});
    default:
        // With asserts disabled, the shape returned below is far outside everywhere and draws
        // nothing.
        assert(false && "no such title letter");
        return [](glm::vec2) { return 1e9f; };
    }
}
} // namespace

bool TitleLettering::HasLetter(char letter)
{
    return std::string("OQURVANE").find(letter) != std::string::npos;
}

// In units and without the lean: eight letters with a gap of 16 give 800 + 112 = 912. An empty
// word returns early because size() - 1 would wrap round.
float TitleLettering::Width(const std::string& word, float gap)
{
    if (word.empty())
    {
        return 0.0f;
    }
    return static_cast<float>(word.size()) * LetterWidth + static_cast<float>(word.size() - 1) * gap;
}

Sdf TitleLettering::Word(const std::string& word, glm::vec2 origin, float scale, float gap, float slant)
{
    std::vector<Sdf> letters;
    for (std::size_t i = 0; i < word.size(); ++i)
    {
        if (!HasLetter(word[i]))
        {
            // A skipped letter still uses up its place, since the position comes from i; this
            // agrees with Width, which counts every character.
            continue;
        }
        const glm::vec2 at(static_cast<float>(i) * (LetterWidth + gap), 0.0f);
        letters.push_back(S::Translate(Letter(word[i]), at));
    }
    // Pivoting at the foot of the letters keeps the baseline still: a slant of 0.16 moves the tops
    // 22.4 units to the right.
    const Sdf inUnits = S::Slant(S::Union(letters), LetterHeight, slant);
    // Units to pixels: sample the unit shape and scale the distance back.
    return [inUnits, origin, scale](glm::vec2 p) { return inUnits((p - origin) / scale) * scale; };
}
} // namespace Tools::TexGen
