#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The player picked up the slow-down pickup; bosses with the speed skill slow down (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerSlowDownEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerSlowDownEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
