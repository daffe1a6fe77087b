#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace Engine
{
// The layout of a UI object inside its parent's rectangle, next to the object's Transform (of which
// only the local scale counts for UI: it scales the object and its children about the pivot).
// Units are canvas units: pixels of the reference resolution, turned into screen pixels by the
// canvas's scale factor. Anchors and pivot are fractions of the parent rect, (0, 0) its bottom left.
//
// An object under a canvas without a RectTransform fills its parent's rect. Owned by its object.
class RectTransform final : public Component
{
  public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point (the pivot's place between the anchors).
    Vec2 AnchoredPosition{0.0f};
    // Size minus the span between the anchors: with stretched anchors a negative value is a margin.
    Vec2 SizeDelta{100.0f, 100.0f};

    // Fills the parent: anchors (0, 0)..(1, 1), no offset, no size delta.
    void StretchOverParent();

    // The rect this object occupies inside `parent` (both relative to the parent's pivot).
    UIRect LocalRectIn(const UIRect& parent) const;
    // Screen rect of this object for the given screen size; empty when the object is not under a
    // canvas.
    UIRect ScreenRect(const Vec2& screenSize) const;

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
};
} // namespace Engine
