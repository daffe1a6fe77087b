#pragma once

#include "game/enemies/MonsterData.h"

namespace Quorvane
{
// Data of a sky monster: the same fields from the same monster-table row as a ground monster. The
// game base replaces the random default position with a fly point before the show.
class AircraftData final : public MonsterData
{
  public:
    AircraftData(int entityId, const DRMonster& row) : MonsterData(entityId, row) {}
};
} // namespace Quorvane
