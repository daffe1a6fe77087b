#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Engine
{
class GameObject;

enum class PointerButton : std::uint8_t
{
    Left,
    Right,
    Middle,
};
inline constexpr int PointerButtonCount = 3;

enum class PointerPhase : std::uint8_t
{
    Down,
    Up,
    Move,
    // The pointer went away without a release (focus lost, touch cancelled): ends presses and
    // drags without a click.
    Cancel,
};

// One raw pointer event as the desktop app, a test or the autopilot feeds it. Positions are UI
// pixels: origin bottom left, y up (flip the window's y: y = height - windowY).
struct PointerInput
{
    static constexpr int MouseId = -1;

    PointerPhase Phase = PointerPhase::Move;
    int PointerId = MouseId;
    PointerButton Button = PointerButton::Left; // which button went down or up; ignored by moves
    Vec2 Position{0.0f};
    Vec2 ScreenSize{1920.0f, 1080.0f};
    // A touch stops hovering when it lifts; a mouse keeps hovering where it rests.
    bool IsTouch = false;
};

// What a handler is told about a pointer event. Valid only during the call; the object pointers are
// not to be kept (use a Ref if something must be remembered).
struct PointerEventData
{
    int PointerId = PointerInput::MouseId;
    PointerButton Button = PointerButton::Left;
    Vec2 Position{0.0f};      // UI pixels, bottom-left origin
    Vec2 Delta{0.0f};         // movement since the pointer's previous event, in pixels (y up)
    Vec2 PressPosition{0.0f}; // where the button went down
    Vec2 ScreenSize{0.0f};
    bool IsTouch = false;
    bool Dragging = false;
    GameObject* Hit = nullptr;   // the object under the pointer (the graphic that caught it), or null
    GameObject* Press = nullptr; // the object that took the press, or null
};

// Pointer handlers. A behaviour implements the ones it needs; the event system looks from the object
// under the pointer up through its parents for the first object with a live (enabled, active)
// component implementing the interface and calls every such component on that object, in component
// order.
//
// Order for one press: Enter (when it first hovers), Down, [BeginDrag, Drag...], Up, Click (when
// released over the object that took the press), [EndDrag], Exit (when it leaves; a touch leaves
// when it lifts).
class IPointerEnterHandler
{
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class IPointerExitHandler
{
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

class IPointerDownHandler
{
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Goes to the object that took the Down of that press (the first object above the hit with an up
// handler at that time), wherever the pointer is on release.
class IPointerUpHandler
{
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler
{
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler
{
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler
{
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    // With the threshold a drag begins once the pointer has moved DragThresholdPixels from the press;
    // controls that follow the finger from the first pixel (joysticks, sliders) turn it off.
    virtual bool UseDragThreshold() const { return true; }
};

class IEndDragHandler
{
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
} // namespace Engine
