#pragma once

#include "tools/texgen/Canvas.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Tools::TexGen
{
enum class MonsterFace
{
    Brawler, // squat, heavy brow, tusks
    Striker, // tall, crested, slit eyes
    Runner,  // four-legged beast: pointed ears, snout
    Shooter, // mono-eye helmet with a shoulder cannon
    Spitter, // round, three eyes, mandibles
    Horned,  // curled horns, glowing mouth
    Titan,   // boss: crown of horns, fangs
    Hydra,   // boss: three heads
    Warlord, // boss: great horned helmet, visor
    Colossus // boss: armoured skull mask
};

// Look of one head portrait in the monster panel.
struct PortraitStyle
{
    std::string Name; // asset name
    std::string Title;
    MonsterFace Face = MonsterFace::Brawler;
    glm::vec4 Skin{1.0f}; // main colour, saturated
    glm::vec4 Eyes{1.0f}; // glowing eyes and mouth
    bool Boss = false;    // gold spiked frame, bigger head
};

// Head portraits of the six monsters and four bosses, 128 x 128 with alpha.
struct PortraitArt
{
    static std::vector<PortraitStyle> Portraits();
    static Canvas Paint(const PortraitStyle& style);

    static constexpr int Size = 128;
};
} // namespace Tools::TexGen
