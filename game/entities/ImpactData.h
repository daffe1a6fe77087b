#pragma once

#include "game/entry/Enums.h"

#include <cstdint>

namespace Quorvane
{
// The combat values of one targetable object at one moment, made by its GetImpactData and read by
// the combat rules. A plain value: copy it, never keep it past the blow it was made for.
class ImpactData
{
  public:
    ImpactData(CampType camp, std::int32_t hp, std::int32_t attack, std::int32_t defense)
        : m_Camp(camp), m_HP(hp), m_Attack(attack), m_Defense(defense)
    {
    }

    CampType Camp() const { return m_Camp; }
    // Clamped below at 0 by whoever made it.
    std::int32_t HP() const { return m_HP; }
    std::int32_t Attack() const { return m_Attack; }
    std::int32_t Defense() const { return m_Defense; }

  private:
    CampType m_Camp;
    std::int32_t m_HP;
    std::int32_t m_Attack;
    std::int32_t m_Defense;
};
} // namespace Quorvane
