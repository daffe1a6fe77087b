#pragma once

#include "framework/event/GameEventArgs.h"
#include "game/entry/Enums.h"

namespace Quorvane
{
// A store item puts an outfit on (try-on and wearing) or takes it off; the wardrobe dresses the
// store player (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class PlayerDressingEvent final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerDressingEvent>();
    int Id() const override { return EventId; }

    // Outfit row id.
    int StoreItemId = 0;
    Quorvane::StoreItemType StoreItemType = Quorvane::StoreItemType::None;
    // True = put on, false = take off.
    bool IsDressup = false;

    void Fill(int storeItemId, Quorvane::StoreItemType storeItemType, bool isDressup)
    {
        StoreItemId = storeItemId;
        StoreItemType = storeItemType;
        IsDressup = isDressup;
    }

    void Clear() override {}
};
} // namespace Quorvane
