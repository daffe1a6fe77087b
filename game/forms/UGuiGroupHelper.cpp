/*
 * Gives a form group its own canvas and sorts it by the group's depth. The canvas is made as soon
 * as the helper is added, so SetDepth can be called before Start, and Start applies the stored
 * depth again.
 */
#include "game/forms/UGuiGroupHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

namespace Quorvane
{
Framework::IUIGroupHelper& UGuiGroupHelper::Create(Engine::GameObject& groupRoot)
{
    return groupRoot.AddComponent<UGuiGroupHelper>();
}

// Returns the cached canvas, or finds or adds one if the reference is empty, so callers need no
// null check.
Engine::Canvas& UGuiGroupHelper::EnsureCanvas()
{
    if (Engine::Canvas* canvas = m_CachedCanvas.Get())
    {
        return *canvas;
    }
    Engine::Canvas& canvas = GetGameObject().GetOrAddComponent<Engine::Canvas>();
    m_CachedCanvas = &canvas;
    return canvas;
}

void UGuiGroupHelper::OnAddedToObject()
{
    IUIGroupHelper::OnAddedToObject();
    // The group sets its depth right after making the helper, before the object may have woken.
    EnsureCanvas();
    GetGameObject().GetOrAddComponent<Engine::UIRaycaster>();
}

void UGuiGroupHelper::Start()
{
    Engine::Canvas& canvas = EnsureCanvas();
    canvas.OverrideSorting = true;
    // Uses the depth kept by SetDepth, so a value given before the start is not lost.
    canvas.SortOrder = DepthFactor * m_Depth;
    GetGameObject().GetOrAddComponent<Engine::RectTransform>().StretchOverParent();
}

void UGuiGroupHelper::SetDepth(int depth)
{
    m_Depth = depth;
    Engine::Canvas& canvas = EnsureCanvas();
    canvas.OverrideSorting = true;
    // The factor spaces the groups apart: taking it as 10000, depth 2 sorts at 20000.
    canvas.SortOrder = DepthFactor * depth;
}
} // namespace Quorvane
