#pragma once

#include "tools/texgen/Canvas.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Tools::TexGen
{
// How the main-colour panels of an outfit are decorated.
enum class OutfitPattern
{
    Stripes,  // diagonal trim stripes across some panels
    Chevrons, // trim chevrons pointing up
    Split,    // panels cut diagonally into two tones
    Hazard    // black-and-yellow warning bands
};

// One outfit of the store: the fighter's colours and how its armour shines.
struct OutfitStyle
{
    int Id = 45001;
    std::string Title;
    glm::vec4 Main{1.0f};      // most armour panels
    glm::vec4 Secondary{1.0f}; // frame, joints, alternate panels
    glm::vec4 Trim{1.0f};      // stripes, rivets, knee and shoulder pads
    glm::vec4 Accent{1.0f};    // glowing strips, visor, core
    OutfitPattern Pattern = OutfitPattern::Stripes;
    float MainMetal = 0.3f, MainGloss = 0.6f;
    float SecondaryMetal = 0.8f, SecondaryGloss = 0.7f;
    bool VideoUnlock = false; // unlocked by watching a video instead of coins
};

// The fighter's outfits: a 256 x 256 colour texture and metallic-gloss texture each (the
// metallic value in RGB, smoothness in alpha) and a 128 x 128 store icon. The textures tile.
struct OutfitArt
{
    static std::vector<OutfitStyle> Outfits();
    static Canvas MainTexture(const OutfitStyle& style);
    static Canvas MetallicTexture(const OutfitStyle& style);
    static Canvas StoreIcon(const OutfitStyle& style);

    static constexpr int TextureSize = 256;
    static constexpr int IconSize = 128;
};
} // namespace Tools::TexGen
