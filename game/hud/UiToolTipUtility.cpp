/*
 * Turns a tooltip request into a pooled event fired through the game's event manager, so callers
 * need no reference to the display; empty text is dropped before an event is acquired.
 */
#include "game/hud/UiToolTipUtility.h"

#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/entry/GameEntry.h"
#include "game/modes/ShowTooltipEventArgs.h"

namespace Quorvane
{
void UiToolTipUtility::ShowTooltip(Engine::Object* sender, std::string_view tooltipString, float showTime)
{
    if (tooltipString.empty())
    {
        return;
    }
    auto* e = Framework::ReferencePool::Acquire<ShowTooltipEventArgs>();
    e->Fill(tooltipString, showTime);
    GameEntry::Event().Fire(sender, e);
}
} // namespace Quorvane
