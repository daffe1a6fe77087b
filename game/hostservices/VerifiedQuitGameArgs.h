#pragma once

#include "game/hostservices/GlobalEventArgs.h"

#include <string>

namespace Corvath
{
// A verification event of the library's event pool; no code of the game fires it (a host-side
// check would). Clear leaves the fields as they are: a firer fills every field on each use.
// The game must quit: the day's online time is used up, or for the reason in Tips.
class VerifiedQuitGameArgs final : public GlobalEventArgs
{
  public:
    static inline const int EventId = EventIdOf<VerifiedQuitGameArgs>();
    int Id() const override { return EventId; }
    void Fill(bool isOnlineTimeup, std::string tips)
    {
        IsOnlineTimeup = isOnlineTimeup;
        Tips = std::move(tips);
    }
    bool IsOnlineTimeup = false;
    std::string Tips;
};
} // namespace Corvath
