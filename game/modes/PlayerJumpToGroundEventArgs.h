#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The player left or reached the ground; the game form enables its jump button (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class PlayerJumpToGroundEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerJumpToGroundEventArgs>();
    int Id() const override { return EventId; }

    // The player is in the air; false = back on the ground. Reset to false on release.
    bool IsJump = false;

    void Fill(bool isJump) { IsJump = isJump; }

    void Clear() override { IsJump = false; }
};
} // namespace Quorvane
