#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The game form's descend button in flight (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerDownEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerDownEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
