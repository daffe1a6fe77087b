#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The game form's skill 1 button (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerSkill1EventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerSkill1EventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
