#pragma once

#include "game/hostservices/GlobalEventArgs.h"

namespace Corvath
{
// A verification event of the library's event pool; no code of the game fires it (a host-side
// check would). Clear leaves the fields as they are: a firer fills every field on each use.
// The play time left to show, and whether today counts as a holiday.
class VerifiedTipsArgs final : public GlobalEventArgs
{
  public:
    static inline const int EventId = EventIdOf<VerifiedTipsArgs>();
    int Id() const override { return EventId; }
    void Fill(int leftTime, bool isHoliday)
    {
        LeftTime = leftTime;
        IsHoliday = isHoliday;
    }
    int LeftTime = 0;
    bool IsHoliday = false;
};
} // namespace Corvath
