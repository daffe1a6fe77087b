#pragma once

#include "game/entities/EntityData.h"

namespace Quorvane
{
// Data of the explosion a destroyed sky monster leaves behind (entity type 27).
class CarBoomEffectData final : public EntityData
{
  public:
    static constexpr float DefaultSurvivalTime = 3.0f;

    CarBoomEffectData(int entityId, int typeId) : EntityData(entityId, typeId) {}

    // Lifetime in seconds.
    float SurvivalTime = DefaultSurvivalTime;
};
} // namespace Quorvane
