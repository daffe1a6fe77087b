#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The game form's second attack button (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerAttack2EventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerAttack2EventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
