#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UIEventSystem.h"

#include <string_view>

namespace Engine
{
class Application;

// Presses the UI like a finger would, for tests and the autopilot. Every call goes through the
// application's UIEventSystem at once (between frames or inside one); touch controls see the
// press on their next input step.
class UIDriver
{
  public:
    // Clicks the centre of the object at `path` ("Canvas/Path/To/Button", from a scene root).
    static UIClickResult PressButton(Application& app, std::string_view path,
                                     PointerButton button = PointerButton::Left);
    static UIClickResult Press(Application& app, GameObject& target,
                               PointerButton button = PointerButton::Left);
    // A click at a screen position (UI pixels, bottom-left origin).
    static void ClickAt(Application& app, float x, float y, PointerButton button = PointerButton::Left);
    // A drag of the script pointer from one point to another in `steps` moves, then the release.
    static void DragFromTo(Application& app, const Vec2& from, const Vec2& to, int steps = 4,
                           PointerButton button = PointerButton::Left);
};
} // namespace Engine
