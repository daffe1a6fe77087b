/*
 * Routes pointer input to handlers on UI objects. Dispatch finds or takes the pointer's slot,
 * raycasts through the sorted canvases for the object hit, then updates hover and the press state
 * of the buttons, from which the down, up, click and drag calls follow. Handlers are searched from
 * the hit object towards the root and called through Deliver, which stops when one destroys the
 * target. Slots keep position, hover chain and presses between events. RefreshHover updates hover
 * without an event, and scripted clicks pass through the same Dispatch.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIComponentRoles.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
// A component that is not a Behaviour has no switch of its own, so only its object's active state
// counts.
bool IsLive(const Component& c)
{
    if (!c.GetGameObject().ActiveInHierarchy())
    {
        return false;
    }
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->Enabled();
}

template <typename I> bool HasLiveHandler(const GameObject& go)
{
    for (const auto& c : go.Components())
    {
        if (dynamic_cast<const I*>(c.get()) && IsLive(*c))
        {
            return true;
        }
    }
    return false;
}

// The first object at or above `from` with a live handler of that kind.
template <typename I> GameObject* FindHandlerObject(GameObject* from)
{
    // An object whose handlers of this kind are all disabled is passed over, and the next one
    // above gets the event.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
    {
        if (HasLiveHandler<I>(t->GetGameObject()))
        {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

// Calls every live handler of that kind on the target object, in component order.
template <typename I, typename F> void Deliver(const Ref<GameObject>& target, F&& call)
{
    GameObject* go = target.Get();
    if (!go)
    {
        return;
    }
    // By index, with the size read again each turn, because a handler may add or remove components
    // during the loop.
    for (std::size_t i = 0; i < go->Components().size(); ++i)
    {
        Component* c = go->Components()[i].get();
        if (auto* handler = dynamic_cast<I*>(c); handler && IsLive(*c))
        {
            call(*handler);
            if (!target)
            {
                return; // destroyed by the handler
            }
        }
    }
}

bool Contains(const Ref<GameObject>* chain, int count, const GameObject* go)
{
    for (int i = 0; i < count; ++i)
    {
        if (chain[i].Get() == go)
        {
            return true;
        }
    }
    return false;
}

// The nearest raycaster at or above the canvas decides, whatever one higher up says; with none,
// hits are allowed.
bool RaycastsAllowed(const GameObject& canvasObject)
{
    for (const Transform* t = &canvasObject.GetTransform(); t; t = t->Parent())
    {
        if (const UIRaycaster* r = UIComponentRoles::FindRaycaster(t->GetGameObject()))
        {
            return r->Enabled();
        }
    }
    return true;
}
} // namespace

UIEventSystem::UIEventSystem(Application& app) : m_App(app)
{
    m_Canvases.reserve(64);
    m_Sorted.reserve(64);
}

UIEventSystem::~UIEventSystem()
{
    // Canvases still registered must exist at this point; they are left with no pointer to the
    // destroyed system.
    for (Canvas* c : m_Canvases)
    {
        c->m_System = nullptr;
    }
}

void UIEventSystem::SetScreenSize(const Vec2& size)
{
    if (size.x > 0.0f && size.y > 0.0f && (size.x != m_ScreenSize.x || size.y != m_ScreenSize.y))
    {
        if (m_Tap != nullptr)
        {
            m_Tap->OnScreenSize(size);
        }
        m_ScreenSize = size;
    }
}

void UIEventSystem::AddCanvas(Canvas& canvas)
{
    if (canvas.m_System == this)
    {
        return;
    }
    canvas.m_System = this;
    // Grows with each registration and breaks ties between equal SortOrder values.
    canvas.m_Sequence = ++m_NextSequence;
    m_Canvases.push_back(&canvas);
}

void UIEventSystem::RemoveCanvas(Canvas& canvas)
{
    // Both lists hold raw pointers, so a canvas has to leave both before it is destroyed.
    m_Canvases.erase(std::remove(m_Canvases.begin(), m_Canvases.end(), &canvas), m_Canvases.end());
    m_Sorted.erase(std::remove(m_Sorted.begin(), m_Sorted.end(), &canvas), m_Sorted.end());
    canvas.m_System = nullptr;
    canvas.m_RenderOrder = -1;
}

// Rebuilds the order from scratch, so a changed SortOrder or active state needs no notice to the
// system. Canvases that are inactive, disabled or not sorting roots end with a render order of -1.
void UIEventSystem::RefreshCanvases()
{
    m_Sorted.clear();
    for (Canvas* c : m_Canvases)
    {
        c->m_RenderOrder = -1;
        if (c->IsActiveAndEnabled() && c->IsSortingRoot())
        {
            m_Sorted.push_back(c);
        }
    }
    std::sort(m_Sorted.begin(), m_Sorted.end(),
              [](const Canvas* a, const Canvas* b)
              {
                  // std::sort is not stable, so the sequence settles ties: of two canvases with
                  // SortOrder 5, the one added later sorts later and is tried first by Raycast.
                  if (a->SortOrder != b->SortOrder)
                      return a->SortOrder < b->SortOrder;
                  return a->m_Sequence < b->m_Sequence;
              });
    for (std::size_t i = 0; i < m_Sorted.size(); ++i)
    {
        m_Sorted[i]->m_RenderOrder = static_cast<int>(i);
    }
}

// The result refers to m_Sorted, which every refresh refills, those made by Raycast included; do
// not keep it across event handling.
const std::vector<Canvas*>& UIEventSystem::SortedCanvases()
{
    RefreshCanvases();
    return m_Sorted;
}

// Searches depth first, last child to first, and children before the object itself. Children are
// tried even when the point lies outside this object's rect.
GameObject* UIEventSystem::HitNode(GameObject& go, const UIFrame& frame, const UIGroupState& groups,
                                   const Vec2& point) const
{
    const auto& children = go.GetTransform().Children();
    for (std::size_t i = children.size(); i-- > 0;)
    {
        GameObject& c = children[i]->GetGameObject();
        if (!c.ActiveInHierarchy() || UILayout::SkipsBatch(c))
        {
            continue;
        }
        if (GameObject* hit =
                HitNode(c, UILayout::ChildFrame(frame, c), UILayout::ApplyGroups(groups, c), point))
        {
            return hit;
        }
    }
    // Tested only after the children, since ApplyGroups gives each child a state of its own.
    if (!groups.BlocksRaycasts)
    {
        return nullptr;
    }
    const UIRect rect = frame.ScreenRect();
    if (rect.IsEmpty() || !rect.Contains(point))
    {
        return nullptr; // a rect shrunk to nothing catches nothing, not even at its pivot
    }
    bool caught = false;
    UIComponentRoles::ForEach<UIGraphic>(
        go, UIComponentRoles::GraphicRole,
        [&](const UIGraphic& graphic) { caught = caught || (graphic.RaycastTarget && graphic.Enabled()); });
    return caught ? &go : nullptr;
}

// Goes from the last sorted canvas to the first and stops at the first hit. A canvas with raycasts
// off or without a frame is passed over, so those sorted below it can still be hit.
GameObject* UIEventSystem::Raycast(const Vec2& position)
{
    RefreshCanvases();
    for (std::size_t i = m_Sorted.size(); i-- > 0;)
    {
        GameObject& root = m_Sorted[i]->GetGameObject();
        if (!RaycastsAllowed(root))
        {
            continue;
        }
        UIFrame frame;
        if (!UILayout::ComputeFrame(root, m_ScreenSize, frame))
        {
            continue;
        }
        if (GameObject* hit = HitNode(root, frame, UILayout::GroupsOf(root), position))
        {
            return hit;
        }
    }
    return nullptr;
}

GameObject* UIEventSystem::Hovered(int pointerId) const
{
    for (const PointerSlot& s : m_Slots)
    {
        if (s.Used && s.Id == pointerId && s.HoveredCount > 0)
        {
            return s.Hovered[0].Get();
        }
    }
    return nullptr;
}

bool UIEventSystem::PointerPosition(int pointerId, Vec2& out) const
{
    for (const PointerSlot& s : m_Slots)
    {
        if (s.Used && s.Id == pointerId && s.HasPosition)
        {
            out = s.Position;
            return true;
        }
    }
    return false;
}

UIEventSystem::PointerSlot* UIEventSystem::FindSlot(int pointerId)
{
    for (PointerSlot& s : m_Slots)
    {
        if (s.Used && s.Id == pointerId)
        {
            return &s;
        }
    }
    return nullptr;
}

// Gives the pointer's slot or takes a free one. Null when all are in use, and Dispatch then drops
// the event.
UIEventSystem::PointerSlot* UIEventSystem::AcquireSlot(int pointerId)
{
    if (PointerSlot* s = FindSlot(pointerId))
    {
        return s;
    }
    for (PointerSlot& s : m_Slots)
    {
        if (!s.Used)
        {
            s = PointerSlot{};
            s.Used = true;
            s.Id = pointerId;
            return &s;
        }
    }
    if (!m_WarnedNoSlot)
    {
        m_WarnedNoSlot = true;
        Log::Warning("UI: more than {0} pointers at once; the extra ones are ignored", MaxPointers);
    }
    return nullptr;
}

void UIEventSystem::ReleaseSlot(PointerSlot& slot)
{
    slot = PointerSlot{};
}

// Hit comes from m_LastHit, so Dispatch sets that first. PressPosition, Press and Dragging are
// filled in by the press methods.
PointerEventData UIEventSystem::MakeEvent(const PointerSlot& slot, PointerButton button,
                                          const Vec2& delta) const
{
    PointerEventData e;
    e.PointerId = slot.Id;
    e.Button = button;
    e.Position = slot.Position;
    e.Delta = delta;
    e.ScreenSize = m_ScreenSize;
    e.IsTouch = slot.IsTouch;
    e.Hit = m_LastHit.Get();
    return e;
}

// Compares the hit object's chain of ancestors with the stored one and reports only the
// difference. Moving between two children of a panel exits one and enters the other, while the
// panel, being in both chains, hears nothing.
void UIEventSystem::UpdateHover(PointerSlot& slot, GameObject* hit, const PointerEventData& e)
{
    std::array<Ref<GameObject>, UILayout::MaxDepth> chain;
    int count = 0;
    // Cut at MaxDepth, the size of the arrays; ancestors beyond it get no hover calls.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t && count < UILayout::MaxDepth;
         t = t->Parent())
    {
        chain[static_cast<std::size_t>(count++)] = Ref<GameObject>(&t->GetGameObject());
    }
    if (count == slot.HoveredCount)
    {
        bool same = true;
        for (int i = 0; i < count && same; ++i)
        {
            same = slot.Hovered[static_cast<std::size_t>(i)] == chain[static_cast<std::size_t>(i)];
        }
        if (same)
        {
            return;
        }
    }
    // Leave what is no longer under the pointer (deepest first), then enter what is newly under it.
    std::array<Ref<GameObject>, UILayout::MaxDepth> old = slot.Hovered;
    const int oldCount = slot.HoveredCount;
    // Stored before any handler runs, so a handler that asks for the hovered object sees the new
    // one. The loops below use the local copies.
    slot.Hovered = chain;
    slot.HoveredCount = count;
    for (int i = 0; i < oldCount; ++i)
    {
        const Ref<GameObject>& o = old[static_cast<std::size_t>(i)];
        if (o && !Contains(chain.data(), count, o.Get()))
        {
            Deliver<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        }
    }
    for (int i = 0; i < count; ++i)
    {
        const Ref<GameObject>& n = chain[static_cast<std::size_t>(i)];
        if (n && !Contains(old.data(), oldCount, n.Get()))
        {
            Deliver<IPointerEnterHandler>(n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        }
    }
}

void UIEventSystem::ExitAll(PointerSlot& slot, const PointerEventData& e)
{
    std::array<Ref<GameObject>, UILayout::MaxDepth> old = slot.Hovered;
    const int oldCount = slot.HoveredCount;
    slot.Hovered = {};
    slot.HoveredCount = 0;
    for (int i = 0; i < oldCount; ++i)
    {
        Deliver<IPointerExitHandler>(old[static_cast<std::size_t>(i)],
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
}

// Settles at press time who gets the later calls. Each target is searched on its own, so a button
// inside a scrolling list can take the click while the list takes the drag.
void UIEventSystem::BeginPress(PointerSlot& slot, PointerButton button, GameObject* hit, PointerEventData e)
{
    PressState& press = slot.Presses[static_cast<std::size_t>(button)];
    press = PressState{};
    press.Active = true;
    press.PressPosition = slot.Position;
    press.Raw = hit;
    Ref<GameObject> downTarget(FindHandlerObject<IPointerDownHandler>(hit));
    press.UpTarget = FindHandlerObject<IPointerUpHandler>(hit);
    press.ClickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    press.DragTarget = FindHandlerObject<IDragHandler>(hit);
    if (GameObject* drag = press.DragTarget.Get())
    {
        for (const auto& c : drag->Components())
        {
            // One live drag handler that wants no threshold switches it off for the whole press.
            if (const auto* h = dynamic_cast<const IDragHandler*>(c.get());
                h && IsLive(*c) && !h->UseDragThreshold())
            {
                press.UseThreshold = false;
            }
        }
    }
    e.PressPosition = press.PressPosition;
    e.Press = downTarget.Get() ? downTarget.Get() : press.ClickTarget.Get();
    Deliver<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UIEventSystem::ProcessDrag(PressState& press, PointerEventData e)
{
    if (!press.Active || !press.DragTarget)
    {
        return;
    }
    e.PressPosition = press.PressPosition;
    e.Press = press.UpTarget.Get();
    if (!press.Dragging)
    {
        const Vec2 moved = e.Position - press.PressPosition;
        // Squared lengths save a square root: with a threshold of 10, a move of (6, 8) gives 36 +
        // 64 = 100 and just starts the drag.
        const bool past =
            !press.UseThreshold || glm::dot(moved, moved) >= DragThresholdPixels * DragThresholdPixels;
        if (!past || e.Delta == Vec2(0.0f))
        {
            return;
        }
        press.Dragging = true;
        // When one object takes both click and drag the click target stays, and a release over it
        // still clicks after a drag.
        if (press.ClickTarget.Get() != press.DragTarget.Get())
        {
            press.ClickTarget.Reset(); // a drag of something else is not a click
        }
        e.Dragging = true;
        Deliver<IBeginDragHandler>(press.DragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    e.Dragging = true;
    // The event that starts a drag also gives its first OnDrag, carrying that event's delta and
    // not the whole way from the press point.
    if (e.Delta != Vec2(0.0f))
    {
        Deliver<IDragHandler>(press.DragTarget, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

// Calls up, then click, then end of drag. A click needs a release whose nearest click handler is
// the one found at the press, so pressing a button's label and releasing over its icon still
// counts.
void UIEventSystem::EndPress(PressState& press, GameObject* hit, PointerEventData e, bool allowClick)
{
    if (!press.Active)
    {
        return;
    }
    // Copied and cleared before the handlers run, so a handler that causes more input finds this
    // press already over.
    PressState ended = press;
    press = PressState{};
    e.PressPosition = ended.PressPosition;
    e.Dragging = ended.Dragging;
    e.Press = ended.UpTarget.Get();
    Deliver<IPointerUpHandler>(ended.UpTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (allowClick && ended.ClickTarget &&
        FindHandlerObject<IPointerClickHandler>(hit) == ended.ClickTarget.Get())
    {
        Deliver<IPointerClickHandler>(ended.ClickTarget,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (ended.Dragging)
    {
        Deliver<IEndDragHandler>(ended.DragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
}

void UIEventSystem::Dispatch(const PointerInput& input)
{
    // The event's own size, not one from outside: whoever fed the event is what the tap saw.
    if (input.ScreenSize.x > 0.0f && input.ScreenSize.y > 0.0f)
    {
        m_ScreenSize = input.ScreenSize;
    }
    // Up and Cancel never open a slot; for an unknown pointer they are ignored.
    PointerSlot* slot = input.Phase == PointerPhase::Down || input.Phase == PointerPhase::Move
                            ? AcquireSlot(input.PointerId)
                            : FindSlot(input.PointerId);
    if (!slot)
    {
        return;
    }
    const Vec2 delta = slot->HasPosition ? input.Position - slot->Position : Vec2(0.0f);
    slot->Position = input.Position;
    slot->HasPosition = true;
    // Between frames the stamp is ~0ull, which no real frame count reaches, so the next
    // RefreshHover does not skip this pointer.
    slot->FreshFrame = m_App.InFrame() ? m_App.Time().FrameCount() : ~0ull;
    slot->IsTouch = input.IsTouch;
    const Ref<GameObject> hitRef(Raycast(input.Position));
    m_LastHit = hitRef;
    const int button = static_cast<int>(input.Button);
    PointerEventData e = MakeEvent(*slot, input.Button, delta);
    // Handlers may destroy what the pointer is over: look it up again before each step.
    auto hit = [&]
    {
        e.Hit = hitRef.Get();
        return e.Hit;
    };

    switch (input.Phase)
    {
    case PointerPhase::Move:
        UpdateHover(*slot, hit(), e);
        for (int b = 0; b < PointerButtonCount; ++b)
        {
            hit();
            e.Button = static_cast<PointerButton>(b);
            ProcessDrag(slot->Presses[static_cast<std::size_t>(b)], e);
        }
        break;
    case PointerPhase::Down:
        UpdateHover(*slot, hit(), e);
        // A down without the up of an earlier press of that button ends the earlier press first.
        EndPress(slot->Presses[static_cast<std::size_t>(button)], hit(), e, false);
        BeginPress(*slot, input.Button, hit(), e);
        break;
    case PointerPhase::Up:
        // An Up may come at a new place without a Move before it; hover and drag catch up first,
        // so the press ends where the pointer is.
        if (delta != Vec2(0.0f))
        {
            UpdateHover(*slot, hit(), e);
            hit();
            ProcessDrag(slot->Presses[static_cast<std::size_t>(button)], e);
        }
        EndPress(slot->Presses[static_cast<std::size_t>(button)], hit(), e, true);
        // A lifted finger points at nothing, so its hover ends and its slot is freed. Other
        // pointers keep both after an Up.
        if (slot->IsTouch)
        {
            e.Delta = Vec2(0.0f);
            hit();
            ExitAll(*slot, e);
            ReleaseSlot(*slot);
        }
        break;
    case PointerPhase::Cancel:
        // Ends the presses of all buttons without a click; hover and slot go too, for touch and
        // other pointers alike.
        for (int b = 0; b < PointerButtonCount; ++b)
        {
            e.Button = static_cast<PointerButton>(b);
            EndPress(slot->Presses[static_cast<std::size_t>(b)], hit(), e, false);
        }
        hit();
        ExitAll(*slot, e);
        ReleaseSlot(*slot);
        break;
    }
}

// Covers pointers that rest while objects move, appear or vanish beneath them.
void UIEventSystem::RefreshHover()
{
    for (PointerSlot& slot : m_Slots)
    {
        // A pointer that had an event in this frame's input step is up to date already.
        if (!slot.Used || slot.FreshFrame == m_App.Time().FrameCount())
        {
            continue;
        }
        GameObject* hit = Raycast(slot.Position);
        PointerEventData e = MakeEvent(slot, PointerButton::Left, Vec2(0.0f));
        // Replaces the hit MakeEvent took from the last dispatched event, which may belong to
        // another pointer.
        e.Hit = hit;
        UpdateHover(slot, hit, e);
    }
}

// Sends a Down and an Up at the centre of the target's rect and reports whether the Down landed
// there. NotVisible is returned before any input is sent.
UIClickResult UIEventSystem::Click(GameObject& target, PointerButton button)
{
    UIFrame frame;
    if (!target.ActiveInHierarchy() || !UILayout::ComputeFrame(target, m_ScreenSize, frame))
    {
        return UIClickResult::NotVisible;
    }
    const UIRect rect = frame.ScreenRect();
    if (rect.IsEmpty())
    {
        return UIClickResult::NotVisible;
    }
    PointerInput input;
    input.PointerId = ScriptPointerId;
    input.Button = button;
    input.Position = rect.Center();
    input.ScreenSize = m_ScreenSize;
    // As a touch, the script pointer gives up its slot on the Up and leaves no hover behind.
    input.IsTouch = true;
    input.Phase = PointerPhase::Down;
    Ref<GameObject> alive(&target);
    DispatchScripted(input);
    GameObject* hit = LastHit();
    // Judged between the two events, because the Up raycasts again and replaces the last hit.
    // `alive` is tested first: a target destroyed by the Down counts as Blocked.
    const bool delivered = alive && hit && hit->GetTransform().IsChildOf(target.GetTransform());
    input.Phase = PointerPhase::Up;
    // Sent even when blocked, or the press begun on whatever was hit would stay open.
    DispatchScripted(input);
    return delivered ? UIClickResult::Delivered : UIClickResult::Blocked;
}

// Like Click but with no target: whatever lies at the position takes the press, and no result is
// given.
void UIEventSystem::ClickAt(const Vec2& position, PointerButton button)
{
    PointerInput input;
    input.PointerId = ScriptPointerId;
    input.Button = button;
    input.Position = position;
    input.ScreenSize = m_ScreenSize;
    input.IsTouch = true;
    input.Phase = PointerPhase::Down;
    DispatchScripted(input);
    input.Phase = PointerPhase::Up;
    DispatchScripted(input);
}

void UIEventSystem::DispatchScripted(const PointerInput& input)
{
    if (m_Tap != nullptr)
    {
        m_Tap->OnScriptPointer(input);
    }
    Dispatch(input);
}

// When several scenes hold the path, the first in the application's order wins.
GameObject* UIEventSystem::Find(std::string_view path) const
{
    for (const auto& scene : m_App.Scenes())
    {
        if (GameObject* go = scene->Find(path))
        {
            return go;
        }
    }
    return nullptr;
}

SpritePtr UIEventSystem::ResolveSprite(const std::string& assetPath) const
{
    return m_SpriteResolver ? m_SpriteResolver(assetPath) : nullptr;
}

// True means the field was read, not that a sprite was found: for an unknown path, `path` is kept,
// `sprite` is null and the context gets the error. An empty path clears the sprite without an
// error.
bool UIEventSystem::ReadSprite(const nlohmann::json& fields, std::string_view key, SpritePtr& sprite,
                               std::string& path, TemplateContext& context)
{
    if (!Json::Read(fields, key, path, context))
    {
        return false;
    }
    sprite.reset();
    if (path.empty())
    {
        return true;
    }
    const auto* system = context.GetApplication().GetSubsystem<UIEventSystem>();
    sprite = system ? system->ResolveSprite(path) : nullptr;
    if (!sprite)
    {
        context.Error(fmt::format("sprite '{0}' can not be found", path));
    }
    return true;
}

// Fills one entry per list element, so indices match the data: ["a", "", 5] gives three entries,
// the last two null, and the 5 is reported. A missing field or one that is not a list returns
// false and leaves `sprites` as it was.
bool UIEventSystem::ReadSprites(const nlohmann::json& fields, std::string_view key,
                                std::vector<SpritePtr>& sprites, TemplateContext& context)
{
    if (!fields.is_object())
    {
        return false;
    }
    auto it = fields.find(key);
    if (it == fields.end())
    {
        return false;
    }
    if (!it->is_array())
    {
        context.Error(fmt::format("field '{0}' should be a list of sprite paths", key));
        return false;
    }
    sprites.clear();
    const auto* system = context.GetApplication().GetSubsystem<UIEventSystem>();
    for (const auto& v : *it)
    {
        SpritePtr sprite;
        if (!v.is_string())
        {
            context.Error(fmt::format("field '{0}' should be a list of sprite paths", key));
        }
        else if (const std::string& path = v.get_ref<const std::string&>(); !path.empty())
        {
            sprite = system ? system->ResolveSprite(path) : nullptr;
            if (!sprite)
            {
                context.Error(fmt::format("sprite '{0}' can not be found", path));
            }
        }
        sprites.push_back(std::move(sprite));
    }
    return true;
}
} // namespace Engine
