#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

namespace Engine
{
// Where a UI object sits on the screen: its rect in its own canvas units, relative to its pivot,
// and the mapping from those units to screen pixels (screen = Offset + Scale × local).
struct UIFrame
{
    Vec2 Offset{0.0f};
    Vec2 Scale{1.0f};
    UIRect Local;

    Vec2 ToScreen(const Vec2& local) const { return Offset + Scale * local; }
    UIRect ScreenRect() const;
};

// Layout and group rules of the UI, shared by the event system, the touch controls and the
// renderer. Stateless; everything is computed from the objects on each call, without allocating.
// UI objects are laid out axis-aligned: rotations of UI transforms are ignored.
class UILayout
{
  public:
    // Hierarchies deeper than this are not laid out (their objects count as off screen).
    static constexpr int MaxDepth = 64;

    // The enabled canvas on an active object, or null.
    static const Canvas* LiveCanvas(const GameObject& object);
    // The nearest live canvas strictly above the object.
    static const Canvas* ParentCanvas(const GameObject& object);
    // The topmost live canvas at or above the object: the one that covers the screen.
    static const Canvas* RootCanvas(const GameObject& object);

    static UIFrame RootFrame(const Canvas& root, const Vec2& screenSize);
    // The frame of `child` inside its parent's frame: by its RectTransform, or filling the parent
    // when it has none; scaled by its Transform's local scale about its pivot.
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
    // False when the object is not under a live canvas.
    static bool ComputeFrame(const GameObject& object, const Vec2& screenSize, UIFrame& out);

    // The state after the enabled groups on this one object.
    static UIGroupState ApplyGroups(const UIGroupState& above, const GameObject& object);
    // The combined groups on the object and all objects above it.
    static UIGroupState GroupsOf(const GameObject& object);

    // Visits a canvas's batch in draw order: the canvas object, then its descendants depth first in
    // child order; inactive objects, disabled nested canvases and nested override-sorting canvases
    // (batches of their own) are skipped with their subtrees.
    // visitor(GameObject&, const UIFrame&, const UIGroupState&).
    template <typename Visitor>
    static void VisitBatch(const Canvas& sortingRoot, const Vec2& screenSize, Visitor&& visitor)
    {
        GameObject& go = sortingRoot.GetGameObject();
        UIFrame frame;
        if (!go.ActiveInHierarchy() || !ComputeFrame(go, screenSize, frame))
        {
            return;
        }
        VisitNode(go, frame, GroupsOf(go), visitor);
    }

  private:
    template <typename Visitor>
    static void VisitNode(GameObject& go, const UIFrame& frame, const UIGroupState& groups, Visitor& visitor)
    {
        visitor(go, frame, groups);
        for (Transform* child : go.GetTransform().Children())
        {
            GameObject& c = child->GetGameObject();
            if (!c.ActiveInHierarchy() || SkipsBatch(c))
            {
                continue;
            }
            VisitNode(c, ChildFrame(frame, c), ApplyGroups(groups, c), visitor);
        }
    }

  public:
    // A child that is not part of its parent's batch: a nested canvas that is disabled or sorts on
    // its own.
    static bool SkipsBatch(const GameObject& child);
};
} // namespace Engine
