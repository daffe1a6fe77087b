#pragma once

#include "game/enemies/AbsMonsterData.h"

namespace Quorvane
{
class DRMonster;

// Data of a ground monster, made from its row of the monster table. Its position is the fallback
// spawn point handed to the spawn-point rule: a random whole-number point of the row's ranges,
// (x in [-RangeX, RangeX), RangeY, z in [-RangeZ, RangeZ)), drawn from the Application's random
// source (GameEntry::App()).
class MonsterData : public AbsMonsterData
{
  public:
    MonsterData(int entityId, const DRMonster& row);
};
} // namespace Quorvane
