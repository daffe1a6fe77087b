#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// Restart the run: the result form's restart button and the host's restart reward (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class RestartGameEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<RestartGameEventArgs>();
    int Id() const override { return EventId; }

    // Set by Fill; nothing reads it.
    bool IsLeaveCurrentProcedure = false;

    void Fill(bool isLeaveCurrentProcedure) { IsLeaveCurrentProcedure = isLeaveCurrentProcedure; }

    void Clear() override {}
};
} // namespace Quorvane
