/*
 * Turns anchors, pivot, offset and size delta into a rectangle, either inside a given parent rect
 * or, through UILayout, on the screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/templates/TemplateContext.h"
#include "engine/ui/UILayout.h"

namespace Engine
{
void RectTransform::StretchOverParent()
{
    AnchorMin = Vec2(0.0f);
    AnchorMax = Vec2(1.0f);
    AnchoredPosition = Vec2(0.0f);
    SizeDelta = Vec2(0.0f);
}

UIRect RectTransform::LocalRectIn(const UIRect& parent) const
{
    // On x, a parent spanning 0 to 1920 with anchors 0 and 1, pivot 0.5, no offset and a SizeDelta
    // of -20 gives size 1900 and a pivot at 960, so the result runs from 10 to 1910.
    const Vec2 parentSize = parent.Size();
    const Vec2 anchorMin = parent.Min + parentSize * AnchorMin;
    const Vec2 anchorMax = parent.Min + parentSize * AnchorMax;
    const Vec2 size = (anchorMax - anchorMin) + SizeDelta;
    const Vec2 pivotPos = anchorMin + (anchorMax - anchorMin) * Pivot + AnchoredPosition;
    UIRect r;
    r.Min = pivotPos - size * Pivot;
    r.Max = r.Min + size;
    return r;
}

UIRect RectTransform::ScreenRect(const Vec2& screenSize) const
{
    UIFrame frame;
    if (!UILayout::ComputeFrame(GetGameObject(), screenSize, frame))
    {
        return {};
    }
    return frame.ScreenRect();
}

void RectTransform::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    // Stretch is applied first so that explicit fields can then override parts of it.
    bool stretch = false;
    if (Json::Read(fields, "stretch", stretch, context) && stretch)
    {
        StretchOverParent();
    }
    Json::Read(fields, "anchorMin", AnchorMin, context);
    Json::Read(fields, "anchorMax", AnchorMax, context);
    Json::Read(fields, "pivot", Pivot, context);
    Json::Read(fields, "anchoredPosition", AnchoredPosition, context);
    Json::Read(fields, "sizeDelta", SizeDelta, context);
}
} // namespace Engine
