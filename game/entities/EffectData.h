#pragma once

#include "game/data/DREffect.h"
#include "game/entities/EntityData.h"

namespace Quorvane
{
// Data of a hit spark: the effect row's id doubles as the entity type id, so every effect row must
// also be a row of the entity table.
class EffectData final : public EntityData
{
  public:
    EffectData(int entityId, const DREffect& effect)
        : EntityData(entityId, effect.Id()), m_SurvivalTime(effect.SurvivalTime())
    {
    }

    // Lifetime in seconds.
    float SurvivalTime() const { return m_SurvivalTime; }

  private:
    float m_SurvivalTime = 0.0f;
};
} // namespace Quorvane
