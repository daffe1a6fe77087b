#pragma once

#include "game/enemies/AbsMonsterData.h"

#include <string>

namespace Quorvane
{
class DRBoss;

// Data of a boss, made from its row of the boss table: the monster stats (position drawn from the
// row's ranges exactly as for MonsterData), plus its skill, its hint and the pickup it drops.
// IsNeedTooltip is copied from the row, which the spawner sets just before it builds the data.
// Owned by the shown boss entity; a skill's stat changes live in it for the rest of that show.
class BossData : public AbsMonsterData
{
  public:
    BossData(int entityId, const DRBoss& row);

    // Row of the boss-skill table.
    int SkillId = 0;
    // Carried along; nothing plays it.
    int ToolTipSoundId = 0;
    // The hint shown when the boss is met.
    std::string Tooltip;
    // Row of the stage-property table of the pickup it drops.
    int StagePropertyType = 0;
};
} // namespace Quorvane
