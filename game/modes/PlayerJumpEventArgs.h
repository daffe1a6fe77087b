#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The game form's jump button (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerJumpEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerJumpEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
