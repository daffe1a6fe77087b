#pragma once

#include "game/entities/TargetableObjectData.h"
#include "game/entry/Enums.h"

#include <string>

namespace Quorvane
{
// The stats of one monster of any kind (ground monster, sky monster, boss), filled once from its
// data-table row by the concrete data class. Owned by the shown entity like every EntityData; the
// monster reads it for the whole show.
class AbsMonsterData : public TargetableObjectData
{
  public:
    int MaxHP() const override { return m_MaxHp; }
    void SetMaxHP(int maxHP) override { m_MaxHp = maxHP; }

    // Shown in the HUD's monster panel.
    std::string Name;
    // Upper bound of the pause between two attacks, seconds.
    float AttackCd = 0.0f;
    // Half-width of the square around the spawn point in which the monster wanders.
    float ActiveRange = 0.0f;
    // The monster stops and strikes below this distance (straight line and path both).
    float AttackDistance = 0.0f;
    // A wander point counts as reached once the remaining path is shorter than this.
    float PatrolMinDeviation = 0.0f;
    // The monster notices the player below this straight-line distance.
    float ViewableRange = 0.0f;
    // Head-portrait picture of the HUD's monster panel.
    std::string HeadName;
    // Bosses only: whether the boss shows its hint and drops its pickup.
    bool IsNeedTooltip = false;

  protected:
    AbsMonsterData(int entityId, int typeId, CampType camp) : TargetableObjectData(entityId, typeId, camp) {}

  private:
    int m_MaxHp = 0;
};
} // namespace Quorvane
