#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventSystem.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class GameObject;
class UISelectable;

enum class UINavigation : std::uint8_t
{
    Up,
    Down,
    Left,
    Right,
    Next,     // reading order, wrapping round
    Previous, // the other way
};

// A keyboard's or pad's focus on the selectables under one root (a form): which one is focused,
// moving it in screen space or in reading order, pressing it, stepping a focused slider, and the
// outline that shows it. Only reachable selectables take the focus: interactable, shown, and the
// top of the UI at their centre, so a control that a finger could not press there (covered by a
// panel or a prompt) is never focused. A press goes through the pointer path, as a finger's would.
//
// The outline is an object of its own ("FocusFrame", four bars that catch no pointer) kept as the
// last child of the focused control, so it draws over the control and goes wherever the control
// goes. Nothing allocates in steady state: the reachable list is refilled in place.
class UIFocusNavigator
{
  public:
    static constexpr float FrameThickness = 6.0f; // canvas units
    static constexpr float FrameMargin = 4.0f;    // outside the control's rect
    static constexpr Color FrameColor{1.0f, 0.82f, 0.24f, 1.0f};
    static constexpr std::string_view FrameName = "FocusFrame";

    UIFocusNavigator(Application& app, UIEventSystem& events);
    ~UIFocusNavigator();
    UIFocusNavigator(const UIFocusNavigator&) = delete;
    UIFocusNavigator& operator=(const UIFocusNavigator&) = delete;

    // The object whose selectables are walked; null for none. A different root drops the focus.
    void SetRoot(GameObject* root);
    GameObject* Root() const { return m_Root.Get(); }
    UISelectable* Focused() const { return m_Focused.Get(); }

    bool IsReachable(UISelectable& selectable);
    // The reachable selectables under the root in reading order (rows from the top, each from the
    // left). Valid until the next call.
    const std::vector<UISelectable*>& Reachable();
    // False (and the focus unchanged) when the selectable is not reachable under the root.
    bool Focus(UISelectable& selectable);
    // Keeps the focus on something reachable. Controls that came up since the last call (a panel
    // shown over the form) take it; so does the whole root when the focused control is gone,
    // hidden or covered: among them, the first reachable one named in `preferred`, else the first
    // in reading order. False when nothing under the root is reachable.
    bool Validate(std::span<const std::string_view> preferred = {});

    // Moves the focus: to the nearest reachable control that way (its centre beyond the focused
    // one's and no farther to the side than ahead; nearness counts the sideways
    // distance double), or along the reading order. False when nothing lies that way.
    bool Navigate(UINavigation direction);
    // A pointer press at the centre of the focused control.
    UIClickResult Submit();
    // A focused slider moves a tenth of its range (one step for whole numbers) up (+1) or down
    // (-1), telling its listeners; false when the focus is on no slider.
    bool StepSlider(int direction);

    void SetFrameVisible(bool visible);
    bool FrameVisible() const { return m_FrameVisible; }
    // The outline object, null until something was focused with the outline shown.
    GameObject* Frame() const { return m_Frame.Get(); }

  private:
    bool ScreenCenter(UISelectable& selectable, Vec2& out) const;
    void Collect(GameObject& go);
    void SortReadingOrder();
    void SetFocused(UISelectable* selectable);
    // Focuses the preferred or first reachable one of `among` (all when null); false for none.
    bool FocusFirst(std::span<const std::string_view> preferred, const std::vector<UISelectable*>* among);
    // The selectables shown now that were not at the last call; false when none came up.
    bool FindArrivals();
    void PlaceFrame();
    GameObject& MakeFrame(GameObject& parent);

    struct Entry
    {
        UISelectable* Selectable = nullptr;
        UIRect Rect;
    };

    Application& m_App;
    UIEventSystem& m_Events;
    Ref<GameObject> m_Root;
    Ref<UISelectable> m_Focused;
    Ref<GameObject> m_Frame;
    bool m_FrameVisible = false;
    std::vector<Entry> m_Entries;
    std::vector<UISelectable*> m_Reachable;
    std::vector<UISelectable*> m_Scratch;
    std::vector<const UISelectable*> m_Shown; // at the last Validate; compared, never followed
    std::vector<UISelectable*> m_Arrivals;
    bool m_ShownKnown = false;
};
} // namespace Engine
