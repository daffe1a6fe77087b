#pragma once

#include "tools/texgen/Shapes.h"

#include <glm/vec2.hpp>
#include <string>

namespace Tools::TexGen
{
// Blocky display letters for the game title, built from bars and rounded boxes. Letters are
// designed 100 units wide and 140 tall; only the letters of the title exist.
struct TitleLettering
{
    // The word as one shape: top-left of the first letter at `origin`, `scale` pixels per unit,
    // `gap` units between letters, leaning by `slant` (x shift per unit of height).
    static Sdf Word(const std::string& word, glm::vec2 origin, float scale, float gap, float slant);
    // Width of the word in units.
    static float Width(const std::string& word, float gap);
    static bool HasLetter(char letter);

    static constexpr float LetterWidth = 100.0f;
    static constexpr float LetterHeight = 140.0f;
};
} // namespace Tools::TexGen
