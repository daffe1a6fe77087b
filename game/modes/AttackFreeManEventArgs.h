#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// A civilian was killed; the main procedure takes ReduceTimer seconds off the run (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class AttackFreeManEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<AttackFreeManEventArgs>();
    int Id() const override { return EventId; }

    // Seconds to take off the run time.
    float ReduceTimer = 0.0f;

    void Fill(float reduceTimer) { ReduceTimer = reduceTimer; }

    void Clear() override {}
};
} // namespace Quorvane
