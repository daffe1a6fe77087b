#pragma once

#include "game/hostservices/GlobalEventArgs.h"

namespace Corvath
{
// A verification event of the library's event pool; no code of the game fires it (a host-side
// check would). Clear leaves the fields as they are: a firer fills every field on each use.
// The player was verified as an adult.
class VerifiedAdultEventArgs final : public GlobalEventArgs
{
  public:
    static inline const int EventId = EventIdOf<VerifiedAdultEventArgs>();
    int Id() const override { return EventId; }
};
} // namespace Corvath
