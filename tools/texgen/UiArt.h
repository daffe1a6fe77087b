#pragma once

#include "tools/texgen/Canvas.h"
#include "tools/texgen/IconGlyphs.h"

#include <glm/vec4.hpp>
#include <vector>

namespace Tools::TexGen
{
// Colours of a round HUD button.
struct ButtonLook
{
    glm::vec4 FaceTop{1.0f};
    glm::vec4 FaceBottom{1.0f};
    glm::vec4 Ring{1.0f}; // thin accent ring inside the rim
};

// The HUD and menu pictures: buttons, joystick, skill icons, bars, panels, title and small
// icons. Sizes suit the 1920 x 1080 reference layout. Stateless.
struct UiArt
{
    static Canvas RoundButton(int size, const ButtonLook& look, bool pressed);
    // A round button with a pictogram; `usable` false paints the greyed-out look.
    static Canvas SkillIcon(int size, const ButtonLook& look, const std::vector<GlyphLayer>& glyph,
                            bool usable = true);
    static Canvas JoystickBase(int size);
    static Canvas JoystickKnob(int size);
    static Canvas LockOverlay(int size);
    static Canvas VideoBadge(int width, int height);
    static Canvas BarFrame(int width, int height);
    static Canvas BarFill(int width, int height, glm::vec4 top, glm::vec4 bottom, bool stripes);
    static Canvas TooltipBanner(int width, int height);
    static Canvas DialogPanel(int width, int height, glm::vec4 accent, bool ribbon);
    static Canvas LevelButton(int size);
    static Canvas RectButton(int width, int height, glm::vec4 top, glm::vec4 bottom, bool pressed);
    static Canvas MenuTitle(int width, int height, bool channelVariant);
    static Canvas MusicIcon(int size, bool on);
    static Canvas Coin(int size);
    static Canvas WhitePixel(int size);
    // White towards the edges, clear in the middle: the hit flash, stretched over the screen and tinted.
    static Canvas EdgeVignette(int width, int height);

    // Looks of the HUD buttons by what they do.
    static ButtonLook Neutral();
    static ButtonLook Attack();
    static ButtonLook Blade();
    static ButtonLook Thunder();
    static ButtonLook Storm();
    static ButtonLook Wave();
    static ButtonLook Move();
    static ButtonLook Flight();
    static ButtonLook Armour();
};
} // namespace Tools::TexGen
