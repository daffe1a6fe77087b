/*
 * Turns the object hierarchy into screen rectangles and combined canvas group states, keeping
 * nothing between calls. ComputeFrame climbs from an object to its topmost live canvas, then works
 * back down: RootFrame for that canvas and ChildFrame for each object below it. GroupsOf climbs in
 * the same way and folds ApplyGroups from the top down. The header's batch visit starts from these
 * two results and then takes the same ChildFrame and ApplyGroups steps, so both routes agree on
 * where an object is.
 */
#include "engine/ui/UILayout.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponentRoles.h"

#include <array>

namespace Engine
{
UIRect UIFrame::ScreenRect() const
{
    // A negative local scale mirrors the corners: with Scale.x = -1, Local.Min lands to the right
    // of Local.Max. Sorting them per axis keeps Min <= Max, which UIRect's Contains and IsEmpty
    // rely on.
    const Vec2 a = ToScreen(Local.Min);
    const Vec2 b = ToScreen(Local.Max);
    return UIRect{glm::min(a, b), glm::max(a, b)};
}

const Canvas* UILayout::LiveCanvas(const GameObject& object)
{
    if (!object.ActiveInHierarchy())
    {
        return nullptr;
    }
    const Canvas* canvas = UIComponentRoles::FindCanvas(object);
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

const Canvas* UILayout::ParentCanvas(const GameObject& object)
{
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    {
        if (const Canvas* c = LiveCanvas(t->GetGameObject()))
        {
            return c;
        }
    }
    return nullptr;
}

const Canvas* UILayout::RootCanvas(const GameObject& object)
{
    const Canvas* top = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    {
        if (const Canvas* c = LiveCanvas(t->GetGameObject()))
        {
            // No early exit: each live canvas found higher up replaces the one before, so the last
            // one kept is the topmost.
            top = c;
        }
    }
    return top;
}

UIFrame UILayout::RootFrame(const Canvas& root, const Vec2& screenSize)
{
    const float scale = root.ScaleFor(screenSize);
    UIFrame f;
    f.Offset = Vec2(0.0f);
    f.Scale = Vec2(scale);
    // Dividing by the scale makes the local rect cover exactly the screen once ToScreen multiplies
    // it back. At scale 2 a 1920x1080 screen becomes 960x540 canvas units.
    f.Local = UIRect{Vec2(0.0f), screenSize / scale};
    return f;
}

UIFrame UILayout::ChildFrame(const UIFrame& parent, const GameObject& child)
{
    // These defaults stretch an object without a RectTransform over its parent's whole rect,
    // pivoting at the centre.
    Vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), anchored(0.0f), sizeDelta(0.0f);
    if (const RectTransform* rt = UIComponentRoles::FindRect(child))
    {
        anchorMin = rt->AnchorMin;
        anchorMax = rt->AnchorMax;
        pivot = rt->Pivot;
        anchored = rt->AnchoredPosition;
        sizeDelta = rt->SizeDelta;
    }
    const Vec2 parentSize = parent.Local.Size();
    const Vec2 aMin = parent.Local.Min + parentSize * anchorMin;
    const Vec2 aMax = parent.Local.Min + parentSize * anchorMax;
    // SizeDelta is added to the span between the anchors, so with equal anchors it is the size
    // itself. Example: in a parent rect of (0,0)..(800,600), anchors and pivot at 0.5,
    // AnchoredPosition (0,-50) and SizeDelta (200,100) give size (200,100) and pivotPos (400,250).
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchored;
    const Vec3& localScale = child.GetTransform().LocalScale();
    UIFrame f;
    f.Offset = parent.ToScreen(pivotPos);
    f.Scale = parent.Scale * Vec2(localScale.x, localScale.y);
    // The rect is stored relative to the pivot, so local scale grows or mirrors it about that
    // point. The example above yields (-100,-50)..(100,50).
    f.Local = UIRect{-size * pivot, size * (Vec2(1.0f) - pivot)};
    return f;
}

bool UILayout::ComputeFrame(const GameObject& object, const Vec2& screenSize, UIFrame& out)
{
    std::array<const GameObject*, MaxDepth> chain{};
    int count = 0;
    int top = -1;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    {
        if (count == MaxDepth)
        {
            // A chain of exactly MaxDepth objects still fits; one more ancestor ends the attempt
            // with `out` untouched.
            return false;
        }
        const GameObject& go = t->GetGameObject();
        chain[static_cast<std::size_t>(count)] = &go;
        if (LiveCanvas(go))
        {
            top = count;
        }
        ++count;
    }
    if (top < 0)
    {
        return false;
    }
    // Objects above the topmost live canvas have no influence on the frame. Canvases nested below
    // it go through ChildFrame like other objects, so ScaleFor is applied once only.
    UIFrame frame = RootFrame(*LiveCanvas(*chain[static_cast<std::size_t>(top)]), screenSize);
    for (int i = top - 1; i >= 0; --i)
    {
        frame = ChildFrame(frame, *chain[static_cast<std::size_t>(i)]);
    }
    out = frame;
    return true;
}

UIGroupState UILayout::ApplyGroups(const UIGroupState& above, const GameObject& object)
{
    UIGroupState state = above;
    UIComponentRoles::ForEach<CanvasGroup>(object, UIComponentRoles::GroupRole,
                                           [&](const CanvasGroup& group)
                                           {
                                               if (!group.Enabled())
                                               {
                                                   return;
                                               }
                                               if (group.IgnoreParentGroups)
                                               {
                                                   // Starts again from the default state, which drops
                                                   // the ancestors' groups and also whatever earlier
                                                   // groups on this same object contributed. This
                                                   // group's own values are then applied to the fresh
                                                   // state.
                                                   state = UIGroupState{};
                                               }
                                               // Alpha multiplies down the chain (0.5 under 0.5
                                               // gives 0.25), while the two flags can only be
                                               // turned off by a further group, not back on.
                                               state.Alpha *= group.Alpha;
                                               state.Interactable = state.Interactable && group.Interactable;
                                               state.BlocksRaycasts =
                                                   state.BlocksRaycasts && group.BlocksRaycasts;
                                           });
    return state;
}

UIGroupState UILayout::GroupsOf(const GameObject& object)
{
    std::array<const GameObject*, MaxDepth> chain{};
    int count = 0;
    for (const Transform* t = &object.GetTransform(); t && count < MaxDepth; t = t->Parent())
    {
        chain[static_cast<std::size_t>(count++)] = &t->GetGameObject();
    }
    UIGroupState state;
    // The chain was collected from the object upwards, so it is read backwards. Order matters
    // because IgnoreParentGroups must discard only what lies above it.
    for (int i = count - 1; i >= 0; --i)
    {
        state = ApplyGroups(state, *chain[static_cast<std::size_t>(i)]);
    }
    return state;
}

bool UILayout::SkipsBatch(const GameObject& child)
{
    // FindCanvas is used instead of LiveCanvas, which returns null for a disabled canvas and would
    // make it look like a plain child that belongs to the batch.
    const Canvas* canvas = UIComponentRoles::FindCanvas(child);
    return canvas && (!canvas->Enabled() || canvas->OverrideSorting);
}
} // namespace Engine
