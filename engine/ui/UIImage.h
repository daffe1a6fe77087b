#pragma once

#include "engine/assets/Sprite.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRect.h"

#include <cstdint>
#include <string>

namespace Engine
{
enum class ImageType : std::uint8_t
{
    Simple,
    Sliced,
    Tiled,
    Filled,
};

enum class FillMethod : std::uint8_t
{
    Horizontal, // origin 0 left, 1 right
    Vertical,   // origin 0 bottom, 1 top
    Radial90,
    Radial180,
    Radial360, // origin 0 bottom, 1 right, 2 top, 3 left
};

// A picture of the UI: a sprite (none draws a plain rectangle of Color) tinted by Color, optionally
// filled only partly (health bars, cooldown overlays). With RaycastTarget it catches touches over
// its whole rect whatever its fill or alpha. Sprites in templates are asset paths resolved through
// the UIEventSystem's sprite resolver. Owned by its object; the sprite is shared.
class UIImage final : public UIGraphic
{
  public:
    SpritePtr Sprite;
    std::string SpritePath; // where Sprite came from, when it came from a template
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    int FillOrigin = 0;
    bool FillClockwise = true;
    bool PreserveAspect = false;

    float FillAmount() const { return m_FillAmount; }
    // Limited to 0..1.
    void SetFillAmount(float amount);
    void SetSprite(SpritePtr sprite) { Sprite = std::move(sprite); }

    // Where the picture goes inside `rect`: the rect itself, or with PreserveAspect the largest
    // centred rect with the sprite's proportions.
    UIRect ContentRect(const UIRect& rect) const;
    // The filled part of `rect` for horizontal and vertical fills of a Filled image; the whole rect
    // otherwise (radial fills are cut by the renderer).
    UIRect FilledRect(const UIRect& rect) const;

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    float m_FillAmount = 1.0f;
};
} // namespace Engine
