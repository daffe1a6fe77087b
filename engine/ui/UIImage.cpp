/*
 * Turns a layout rect into the rects a sprite image occupies, and loads the image's settings from
 * template fields. The rect functions change nothing: one fits the sprite's proportions, the other
 * cuts a straight fill, and each hands back its input when its feature does not apply. The fill
 * fraction is stored through one clamping setter, also while loading, so the cut stays within the
 * rect.
 */
#include "engine/ui/UIImage.h"

#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIEventSystem.h"

namespace Engine
{
void UIImage::SetFillAmount(float amount)
{
    m_FillAmount = Math::Clamp01(amount);
}

UIRect UIImage::ContentRect(const UIRect& rect) const
{
    // The sprite's size is in z and w of its Rect. The checks also protect the divisions below: a
    // sprite or rect without width or height would give no usable ratio.
    if (!PreserveAspect || !Sprite || Sprite->Rect.z <= 0.0f || Sprite->Rect.w <= 0.0f || rect.IsEmpty())
    {
        return rect;
    }
    const float spriteAspect = Sprite->Rect.z / Sprite->Rect.w;
    const Vec2 size = rect.Size();
    Vec2 fitted = size;
    // A rect wider than the sprite keeps its height, otherwise it keeps its width. A 200×100
    // sprite (aspect 2) in a 100×100 rect takes the second branch: 100×50, centred at y 25 to 75.
    if (size.x / size.y > spriteAspect)
        fitted.x = size.y * spriteAspect;
    else
        fitted.y = size.x / spriteAspect;
    const Vec2 center = rect.Center();
    return UIRect{center - fitted * 0.5f, center + fitted * 0.5f};
}

UIRect UIImage::FilledRect(const UIRect& rect) const
{
    if (Type != ImageType::Filled)
    {
        return rect;
    }
    UIRect r = rect;
    if (Method == FillMethod::Horizontal)
    {
        const float w = rect.Width() * m_FillAmount;
        // Only the edge opposite the origin moves. At width 200 and fill 0.25, w is 50: origin 1
        // keeps the right-hand 50, any other value the left-hand 50.
        if (FillOrigin == 1)
            r.Min.x = rect.Max.x - w;
        else
            r.Max.x = rect.Min.x + w;
    }
    else if (Method == FillMethod::Vertical)
    {
        const float h = rect.Height() * m_FillAmount;
        if (FillOrigin == 1)
            r.Min.y = rect.Max.y - h;
        else
            r.Max.y = rect.Min.y + h;
    }
    return r;
}

void UIImage::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    ReadGraphicFields(fields, context);
    UIEventSystem::ReadSprite(fields, "sprite", Sprite, SpritePath, context);
    // Read into a local so that the value from the template passes through the clamp.
    float fill = m_FillAmount;
    if (Json::Read(fields, "fillAmount", fill, context))
    {
        SetFillAmount(fill);
    }
    Json::Read(fields, "fillOrigin", FillOrigin, context);
    Json::Read(fields, "fillClockwise", FillClockwise, context);
    Json::Read(fields, "preserveAspect", PreserveAspect, context);
    std::string text;
    if (Json::Read(fields, "imageType", text, context))
    {
        // An unknown name is reported and leaves the current type in place; the fill method below
        // works the same way.
        if (text == "Simple")
            Type = ImageType::Simple;
        else if (text == "Sliced")
            Type = ImageType::Sliced;
        else if (text == "Tiled")
            Type = ImageType::Tiled;
        else if (text == "Filled")
            Type = ImageType::Filled;
        else
            context.Error(fmt::format("unknown image type '{0}' (Simple, Sliced, Tiled, Filled)", text));
    }
    if (Json::Read(fields, "fillMethod", text, context))
    {
        if (text == "Horizontal")
            Method = FillMethod::Horizontal;
        else if (text == "Vertical")
            Method = FillMethod::Vertical;
        else if (text == "Radial90")
            Method = FillMethod::Radial90;
        else if (text == "Radial180")
            Method = FillMethod::Radial180;
        else if (text == "Radial360")
            Method = FillMethod::Radial360;
        else
            context.Error(fmt::format(
                "unknown fill method '{0}' (Horizontal, Vertical, Radial90, Radial180, Radial360)", text));
    }
}
} // namespace Engine
