#pragma once

#include "framework/event/GameEventArgs.h"

#include <string>

namespace Quorvane
{
// The host's reward for a video outfit; every store item checks the id (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class EventUnlockShopItem final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<EventUnlockShopItem>();
    int Id() const override { return EventId; }

    // The outfit row id as text ("45006"); set directly.
    std::string ShopItemId;

    void Clear() override {}
};
} // namespace Quorvane
