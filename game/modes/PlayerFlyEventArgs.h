#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// One of the game form's two transformation buttons (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class PlayerFlyEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerFlyEventArgs>();
    int Id() const override { return EventId; }

    // Which button: 1 or 2.
    int FlyIndex = 0;

    void Fill(int flyIndex) { FlyIndex = flyIndex; }

    void Clear() override {}
};
} // namespace Quorvane
