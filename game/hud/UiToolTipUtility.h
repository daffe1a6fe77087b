#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Quorvane
{
// The one way for game code to put a message in the HUD's tooltip banner: fires a
// ShowTooltipEventArgs (queued, so the banner changes on the next frame), which the game form shows
// for showTime seconds. Main thread only.
class UiToolTipUtility
{
  public:
    // An empty text fires nothing.
    static void ShowTooltip(Engine::Object* sender, std::string_view tooltipString, float showTime);
};
} // namespace Quorvane
