#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Quorvane
{
// The fighter died while a revival is allowed: the run's screen offers it on the small tips form
// (its sure button asks for the "Setting.ReLife" video, its cancel button ends the run with a game
// over from the fighter, the sender). Fired at once; the screen that puts the offer up sets
// *Taken, which the fighter keeps past the delivery. Nobody taking it (no screen, or a prompt
// already up) ends the run as if no revival had been allowed.
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class ReLifeOfferEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<ReLifeOfferEventArgs>();
    int Id() const override { return EventId; }

    std::shared_ptr<bool> Taken;

    void Clear() override { Taken.reset(); }
};
} // namespace Quorvane
