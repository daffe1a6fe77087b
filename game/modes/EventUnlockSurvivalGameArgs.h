#pragma once

#include "framework/event/GameEventArgs.h"

// In the global namespace: the host-services reward routing fires it without naming the game.
// The host's "UnlockSurvivalGame" reward; the menu enters the survival game (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class EventUnlockSurvivalGameArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<EventUnlockSurvivalGameArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
