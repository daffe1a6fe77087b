#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The game form's climb button in flight (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerUpEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerUpEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
