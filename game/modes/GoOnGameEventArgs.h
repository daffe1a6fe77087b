#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// Declared for going on to the next level; nothing fires or handles it (the main procedure's
// IsGoOnGame flag does that job).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class GoOnGameEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<GoOnGameEventArgs>();
    int Id() const override { return EventId; }

    bool IsLeaveCurrentProcedure = false;

    void Fill(bool isLeaveCurrentProcedure) { IsLeaveCurrentProcedure = isLeaveCurrentProcedure; }

    void Clear() override {}
};
} // namespace Quorvane
