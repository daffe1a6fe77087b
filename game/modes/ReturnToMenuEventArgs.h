#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// Leave the run for the menu: the result form's return button (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class ReturnToMenuEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<ReturnToMenuEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
