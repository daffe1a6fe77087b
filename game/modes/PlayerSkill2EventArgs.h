#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The game form's skill 2 button (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerSkill2EventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerSkill2EventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
