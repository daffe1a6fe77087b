#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The run is lost: the level game when its time runs out, the player on death, on touching water
// and when it declines the revival (all queued). May arrive twice for one death.
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class GameOverEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<GameOverEventArgs>();
    int Id() const override { return EventId; }

    void Clear() override {}
};
} // namespace Quorvane
