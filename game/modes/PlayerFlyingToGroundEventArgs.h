#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The player took off or landed in flight form; the game form swaps its buttons (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerFlyingToGroundEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerFlyingToGroundEventArgs>();
    int Id() const override { return EventId; }

    // The player is now in flight form. Reset to false on release.
    bool IsFly = false;
    // The button that started the flight.
    int FlyIndex = 0;

    void Fill(bool isFly, int flyIndex)
    {
        IsFly = isFly;
        FlyIndex = flyIndex;
    }

    void Clear() override { IsFly = false; }
};
} // namespace Quorvane
