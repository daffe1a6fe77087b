#pragma once

#include "framework/event/GameEventArgs.h"

#include <string>
#include <string_view>

namespace Quorvane
{
// A message for the HUD's tooltip banner, fired (queued) by UiToolTipUtility::ShowTooltip.
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class ShowTooltipEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<ShowTooltipEventArgs>();
    int Id() const override { return EventId; }

    // The text.
    std::string Tooltip;
    // Seconds to show it.
    float ActiveTime = 0.0f;

    void Fill(std::string_view tooltip, float activeTime)
    {
        Tooltip.assign(tooltip);
        ActiveTime = activeTime;
    }

    void Clear() override {}
};
} // namespace Quorvane
