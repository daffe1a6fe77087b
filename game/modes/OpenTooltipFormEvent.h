#pragma once

#include "framework/event/GameEventArgs.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Quorvane
{
// A store item reports a purchase result; the store form shows it (queued). Clear drops the
// callback, so an idle pooled event keeps nothing it captured alive; the text stays until the next Fill.
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class OpenTooltipFormEvent final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<OpenTooltipFormEvent>();
    int Id() const override { return EventId; }

    std::string TooltipString;
    // Run by the prompt's button; may be empty.
    std::function<void()> OnButtonCallback;

    void Fill(std::string_view tooltipString, std::function<void()> onButtonCallback)
    {
        TooltipString.assign(tooltipString);
        OnButtonCallback = std::move(onButtonCallback);
    }

    void Clear() override { OnButtonCallback = nullptr; }
};
} // namespace Quorvane
