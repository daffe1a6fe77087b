#pragma once

#include "framework/event/GameEventArgs.h"

// In the global namespace: the host-services reward routing fires it without naming the game.
// The host's "RefereshLevelSelect" reward; the level select opens its selected level (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class EventShowRewardedVideoAdOverArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<EventShowRewardedVideoAdOverArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
