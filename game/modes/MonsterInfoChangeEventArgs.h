#pragma once

#include "framework/event/GameEventArgs.h"

#include <string>
#include <string_view>

namespace Quorvane
{
// A monster's health changed; the HUD's monster panel shows it (queued).
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
// Clear resets nothing: a firer sets every field on each use.
class MonsterInfoChangeEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<MonsterInfoChangeEventArgs>();
    int Id() const override { return EventId; }

    std::string MonsterName;
    // 0..1.
    float HpPercent = 0.0f;
    // Current and maximum health as "{0}/{1}".
    std::string HpString;
    // Name of the head-portrait picture.
    std::string HeadName;

    void Fill(std::string_view monsterName, float hpPercent, std::string_view hpString,
              std::string_view headName)
    {
        MonsterName.assign(monsterName);
        HpPercent = hpPercent;
        HpString.assign(hpString);
        HeadName.assign(headName);
    }

    void Clear() override {}
};
} // namespace Quorvane
