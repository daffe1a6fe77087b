#pragma once

#include "game/hostservices/GlobalEventArgs.h"

namespace Corvath
{
// A verification event of the library's event pool; no code of the game fires it (a host-side
// check would). Clear leaves the fields as they are: a firer fills every field on each use.
// The player was verified as under age.
class VerifiedUnderageEventArgs final : public GlobalEventArgs
{
  public:
    static inline const int EventId = EventIdOf<VerifiedUnderageEventArgs>();
    int Id() const override { return EventId; }
};
} // namespace Corvath
