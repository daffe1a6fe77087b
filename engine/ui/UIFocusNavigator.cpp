/*
 * Tracks which selectable under a root has the focus and moves an outline object to match.
 * Reachability rests on one test: a raycast at the control's centre has to hit the control or
 * something below it. Validate runs first in Navigate and Submit. It compares the selectables now
 * under the root with those of the previous call, then keeps or replaces the focus. Reachable
 * refills the entry list whose rects and order Navigate works from. Focus changes go through
 * SetFocused, which calls PlaceFrame so that the outline follows.
 */
#include "engine/ui/UIFocusNavigator.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
bool IsInside(const GameObject* hit, const GameObject& target)
{
    // A hit on a label or icon nested in the control counts as a hit on the control itself.
    return hit != nullptr && hit->GetTransform().IsChildOf(target.GetTransform());
}
} // namespace

UIFocusNavigator::UIFocusNavigator(Application& app, UIEventSystem& events) : m_App(app), m_Events(events) {}

// The outline lives in the scene under a control, not in this object, so it has to be destroyed
// here or it would stay behind.
UIFocusNavigator::~UIFocusNavigator()
{
    if (GameObject* frame = m_Frame.Get())
    {
        m_App.Destroy(*frame);
    }
}

void UIFocusNavigator::SetRoot(GameObject* root)
{
    // Setting the same root again keeps the focus and the record of shown controls.
    if (root == m_Root.Get())
    {
        return;
    }
    m_Root = root;
    m_Shown.clear();
    // With nothing known, the next FindArrivals only records what is there. Otherwise every
    // control of a new root would count as having just come up.
    m_ShownKnown = false;
    SetFocused(nullptr);
}

// Gives the centre in screen space. `out` is written only when the result is true.
bool UIFocusNavigator::ScreenCenter(UISelectable& selectable, Vec2& out) const
{
    UIFrame frame;
    GameObject& go = selectable.GetGameObject();
    if (!go.ActiveInHierarchy() || !UILayout::ComputeFrame(go, m_Events.ScreenSize(), frame))
    {
        return false;
    }
    const UIRect rect = frame.ScreenRect();
    if (rect.IsEmpty())
    {
        return false;
    }
    out = rect.Center();
    return true;
}

// Applies to one control the same conditions that Collect applies to the whole tree, so the two
// have to change together.
bool UIFocusNavigator::IsReachable(UISelectable& selectable)
{
    GameObject* root = m_Root.Get();
    Vec2 center;
    if (root == nullptr || !selectable.GetGameObject().GetTransform().IsChildOf(root->GetTransform()) ||
        !selectable.IsInteractable() || !ScreenCenter(selectable, center))
    {
        return false;
    }
    return IsInside(m_Events.Raycast(center), selectable.GetGameObject());
}

void UIFocusNavigator::Collect(GameObject& go)
{
    if (!go.ActiveInHierarchy())
    {
        return;
    }
    // The scratch list is shared with FindArrivals, so its contents last only until either one
    // runs again.
    m_Scratch.clear();
    go.GetComponentsInChildren<UISelectable>(m_Scratch);
    for (UISelectable* selectable : m_Scratch)
    {
        UIFrame frame;
        GameObject& owner = selectable->GetGameObject();
        if (selectable->IsInteractable() && UILayout::ComputeFrame(owner, m_Events.ScreenSize(), frame))
        {
            const UIRect rect = frame.ScreenRect();
            if (!rect.IsEmpty() && IsInside(m_Events.Raycast(rect.Center()), owner))
            {
                m_Entries.push_back({selectable, rect});
            }
        }
    }
}

void UIFocusNavigator::SortReadingOrder()
{
    // Rows from the top: a control whose centre lies within half the height of the row's first
    // control belongs to that row; each row runs from the left.
    std::stable_sort(m_Entries.begin(), m_Entries.end(),
                     [](const Entry& a, const Entry& b) { return a.Rect.Center().y > b.Rect.Center().y; });
    // Each control is compared with the row's first one, not with its neighbour, so a slanting
    // column can't merge into one row. With heights of 40 the tolerance is 20: centres at y 500,
    // 485 and 470 give the row 500, 485 and a new row starting at 470.
    std::size_t rowStart = 0;
    while (rowStart < m_Entries.size())
    {
        const UIRect& first = m_Entries[rowStart].Rect;
        const float tolerance = first.Height() * 0.5f;
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < m_Entries.size() && first.Center().y - m_Entries[rowEnd].Rect.Center().y <= tolerance)
        {
            ++rowEnd;
        }
        // Sorting may move another entry into the slot `first` refers to, so `first` must not be
        // read after this.
        std::stable_sort(m_Entries.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         m_Entries.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Entry& a, const Entry& b)
                         { return a.Rect.Center().x < b.Rect.Center().x; });
        rowStart = rowEnd;
    }
}

const std::vector<UISelectable*>& UIFocusNavigator::Reachable()
{
    m_Entries.clear();
    m_Reachable.clear();
    if (GameObject* root = m_Root.Get())
    {
        Collect(*root);
    }
    SortReadingOrder();
    // m_Reachable mirrors m_Entries index for index; Navigate uses a position found in one to read
    // the other.
    for (const Entry& e : m_Entries)
    {
        m_Reachable.push_back(e.Selectable);
    }
    return m_Reachable;
}

bool UIFocusNavigator::Focus(UISelectable& selectable)
{
    if (!IsReachable(selectable))
    {
        return false;
    }
    SetFocused(&selectable);
    return true;
}

// An inactive root leaves the record empty, so when it is shown again all its selectables count as
// arrivals.
bool UIFocusNavigator::FindArrivals()
{
    m_Arrivals.clear();
    m_Scratch.clear();
    if (GameObject* root = m_Root.Get(); root != nullptr && root->ActiveInHierarchy())
    {
        root->GetComponentsInChildren<UISelectable>(m_Scratch);
    }
    for (UISelectable* s : m_Scratch)
    {
        if (m_ShownKnown && std::find(m_Shown.begin(), m_Shown.end(), s) == m_Shown.end())
        {
            m_Arrivals.push_back(s);
        }
    }
    // The record is replaced whether or not an arrival can take the focus, so a control counts as
    // new for one call only.
    m_Shown.assign(m_Scratch.begin(), m_Scratch.end());
    const bool known = m_ShownKnown;
    m_ShownKnown = true;
    return known && !m_Arrivals.empty();
}

// `among` may point at m_Arrivals, which Reachable leaves alone; it must not point at the lists
// Reachable refills. Names are tried in the order given, so with "OK", "Cancel" a reachable OK
// wins even if Cancel comes first on screen.
bool UIFocusNavigator::FocusFirst(std::span<const std::string_view> preferred,
                                  const std::vector<UISelectable*>* among)
{
    const std::vector<UISelectable*>& reachable = Reachable();
    auto counts = [among](UISelectable* s)
    { return among == nullptr || std::find(among->begin(), among->end(), s) != among->end(); };
    for (std::string_view name : preferred)
    {
        for (UISelectable* s : reachable)
        {
            if (s->GetGameObject().Name() == name && counts(s))
            {
                SetFocused(s);
                return true;
            }
        }
    }
    for (UISelectable* s : reachable)
    {
        if (counts(s))
        {
            SetFocused(s);
            return true;
        }
    }
    return false;
}

bool UIFocusNavigator::Validate(std::span<const std::string_view> preferred)
{
    // Arrivals are tried before the current focus, so a newly shown panel takes the focus even
    // from a control that is still reachable.
    if (FindArrivals() && FocusFirst(preferred, &m_Arrivals))
    {
        return true;
    }
    if (UISelectable* focused = m_Focused.Get(); focused != nullptr && IsReachable(*focused))
    {
        // The focused control may have gained children since the last call, so the outline is put
        // back on top.
        PlaceFrame();
        return true;
    }
    if (FocusFirst(preferred, nullptr))
    {
        return true;
    }
    SetFocused(nullptr);
    return false;
}

bool UIFocusNavigator::Navigate(UINavigation direction)
{
    // This may itself move the focus, in which case the step below starts from the new control.
    if (!Validate())
    {
        return false;
    }
    UISelectable* focused = m_Focused.Get();
    const std::vector<UISelectable*>& reachable = Reachable();
    const auto at = std::find(reachable.begin(), reachable.end(), focused);
    if (at == reachable.end())
    {
        return false;
    }
    if (direction == UINavigation::Next || direction == UINavigation::Previous)
    {
        // With a single control, wrapping would land on it again, so this reports that nothing
        // moved.
        if (reachable.size() < 2)
        {
            return false;
        }
        const std::size_t index = static_cast<std::size_t>(at - reachable.begin());
        const std::size_t count = reachable.size();
        // Adding count before subtracting keeps the unsigned index from going below zero: from 0
        // of 3, Previous gives (0 + 3 - 1) % 3 = 2, and Next from 2 gives 0.
        SetFocused(
            reachable[direction == UINavigation::Next ? (index + 1) % count : (index + count - 1) % count]);
        return true;
    }
    const Vec2 from = m_Entries[static_cast<std::size_t>(at - reachable.begin())].Rect.Center();
    const Vec2 axis = direction == UINavigation::Right  ? Vec2(1.0f, 0.0f)
                      : direction == UINavigation::Left ? Vec2(-1.0f, 0.0f)
                      : direction == UINavigation::Up   ? Vec2(0.0f, 1.0f)
                                                        : Vec2(0.0f, -1.0f);
    UISelectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Entry& e : m_Entries)
    {
        if (e.Selectable == focused)
        {
            continue;
        }
        const Vec2 d = e.Rect.Center() - from;
        // The dot product measures distance along the axis, the cross product distance off it.
        // Going right, an offset of (100, 30) gives ahead 100, aside 30 and a score of 160, so it
        // loses to (120, 0), which scores 120.
        const float ahead = d.x * axis.x + d.y * axis.y;
        const float aside = std::abs(d.x * axis.y - d.y * axis.x);
        if (ahead <= 1.0f || ahead < aside)
        {
            continue; // behind, or more to the side than that way
        }
        const float score = ahead + 2.0f * aside;
        // On equal scores the control earlier in reading order stays.
        if (score < bestScore)
        {
            bestScore = score;
            best = e.Selectable;
        }
    }
    if (best == nullptr)
    {
        return false;
    }
    SetFocused(best);
    return true;
}

// NotFound here means that nothing under the root could take the focus.
UIClickResult UIFocusNavigator::Submit()
{
    if (!Validate())
    {
        return UIClickResult::NotFound;
    }
    // Handlers run inside this call and may destroy the control, so nothing of it is touched
    // afterwards.
    return m_Events.Click(m_Focused.Get()->GetGameObject());
}

// Unlike Submit, this does not validate first, so a step never moves the focus to another control.
// With no focus the cast yields null and the result is false.
bool UIFocusNavigator::StepSlider(int direction)
{
    auto* slider = dynamic_cast<UISlider*>(m_Focused.Get());
    if (slider == nullptr || !IsReachable(*slider))
    {
        return false;
    }
    // A range of 0 to 50 steps by 5, or by 1 when the slider holds whole numbers.
    const float step = slider->WholeNumbers() ? 1.0f : (slider->MaxValue() - slider->MinValue()) * 0.1f;
    slider->SetValue(slider->Value() + static_cast<float>(direction) * step);
    return true;
}

void UIFocusNavigator::SetFrameVisible(bool visible)
{
    m_FrameVisible = visible;
    PlaceFrame();
}

void UIFocusNavigator::SetFocused(UISelectable* selectable)
{
    m_Focused = selectable;
    PlaceFrame();
}

// Can be called at any time: it changes the outline only where its scene, parent, place or active
// state is not what the focus needs. Hiding deactivates the object so that it can be reused.
void UIFocusNavigator::PlaceFrame()
{
    UISelectable* focused = m_Focused.Get();
    GameObject* frame = m_Frame.Get();
    if (focused == nullptr || !m_FrameVisible)
    {
        if (frame != nullptr && frame->ActiveSelf())
        {
            frame->SetActive(false);
        }
        return;
    }
    GameObject& owner = focused->GetGameObject();
    // The outline is created in its control's scene, so a focus in another scene gets a new one.
    if (frame != nullptr && &frame->GetScene() != &owner.GetScene())
    {
        m_App.Destroy(*frame);
        frame = nullptr;
    }
    if (frame == nullptr)
    {
        frame = &MakeFrame(owner);
        m_Frame = frame;
    }
    Transform& parent = owner.GetTransform();
    const std::size_t count = parent.ChildCount();
    if (frame->GetTransform().Parent() != &parent ||
        (count > 0 && parent.GetChild(count - 1) != &frame->GetTransform()))
    {
        // Last among the children, so it draws over the control's label too.
        frame->GetTransform().SetParent(nullptr, false);
        frame->GetTransform().SetParent(&parent, false);
    }
    if (!frame->ActiveSelf())
    {
        frame->SetActive(true);
    }
}

GameObject& UIFocusNavigator::MakeFrame(GameObject& parent)
{
    GameObject& frame = parent.GetScene().CreateGameObject(std::string(FrameName), &parent.GetTransform());
    auto& rect = frame.AddComponent<RectTransform>();
    rect.StretchOverParent();
    // Adds 8 units to both width and height, which is the margin of 4 on each side.
    rect.SizeDelta = Vec2(2.0f * FrameMargin);
    struct Bar
    {
        const char* Name;
        Vec2 AnchorMin;
        Vec2 AnchorMax;
        Vec2 Pivot;
        Vec2 Size;
    };
    // Each bar stretches along one edge through its anchors, with size 0 on that axis, and its
    // pivot sits on that edge so the thickness grows inwards. Being 6 thick on a frame 4 outside
    // the control, a bar covers the control's outer 2 units.
    const Bar bars[] = {
        {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, FrameThickness}},
        {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, FrameThickness}},
        {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {FrameThickness, 0.0f}},
        {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {FrameThickness, 0.0f}},
    };
    for (const Bar& bar : bars)
    {
        GameObject& go = parent.GetScene().CreateGameObject(bar.Name, &frame.GetTransform());
        auto& r = go.AddComponent<RectTransform>();
        r.AnchorMin = bar.AnchorMin;
        r.AnchorMax = bar.AnchorMax;
        r.Pivot = bar.Pivot;
        r.AnchoredPosition = Vec2(0.0f);
        r.SizeDelta = bar.Size;
        auto& image = go.AddComponent<UIImage>();
        image.Color = FrameColor;
        // The bars lie over the control and reach past it, so as raycast targets they would take
        // presses meant for whatever is beneath, such as a close neighbour.
        image.RaycastTarget = false;
    }
    return frame;
}
} // namespace Engine
