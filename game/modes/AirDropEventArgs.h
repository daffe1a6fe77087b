#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The airdrop advert reward arrived; shown bosses drop their pickups (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class AirDropEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<AirDropEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
