#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The level is won: the level game when every counted enemy is dead (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class GameSuccessEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<GameSuccessEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
