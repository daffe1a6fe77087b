#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The host's "GoToNextLevel" reward; the open result form advances the level (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class EventGotoNextLevelArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<EventGotoNextLevelArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
