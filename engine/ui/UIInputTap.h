#pragma once

#include "engine/core/Math.h"

namespace Engine
{
struct PointerInput;

// The UI's part of the input tap (IInputTap): what reaches the UI event system from outside the
// input step. The UI sits below input, so it knows the tap by this part only; the InputSystem
// hands it over when its tap is set.
class IUIInputTap
{
  public:
    virtual ~IUIInputTap() = default;
    // Dispatched to the UI at once by a script (UIEventSystem::Click and ClickAt), wherever in the
    // frame that happens.
    virtual void OnScriptPointer(const PointerInput& input) = 0;
    // The UI's screen size was set from outside (the window's size in pixels): pointers hit what
    // lies under them at that size.
    virtual void OnScreenSize(const Vec2& size) = 0;
};
} // namespace Engine
