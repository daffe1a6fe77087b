#pragma once

#include "framework/event/GameEventArgs.h"

namespace Quorvane
{
// The player's health for the HUD: after damage, revival and heal (immediate), from its health
// report (queued), and full health at every run start (immediate).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class PlayerHpChangeEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PlayerHpChangeEventArgs>();
    int Id() const override { return EventId; }

    int MaxHp = 0;
    int CurrentHp = 0;
    // 0..1.
    float HpPercent = 0.0f;

    void Fill(int currentHp, int maxHp, float hpPercent)
    {
        CurrentHp = currentHp;
        MaxHp = maxHp;
        HpPercent = hpPercent;
    }

    void Clear() override {}
};
} // namespace Quorvane
