#pragma once

#include "framework/datatable/IDataRow.h"
#include "game/entry/Enums.h"

#include <string>

namespace Quorvane
{
// Row of the Boss table. A boss kind. The modes spawn rows 10007 to 10010. Columns 1 to 16 are those of
// DRMonster. Made and owned by the data table store; read-only once parsed. The spawner sets IsNeedTooltip on
// the shared row before each spawn, which is why it can be set through a const row.
class DRBoss final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 2: display name in the monster panel (column 2 is data here, not a comment).
    const std::string& Name() const { return m_Name; }
    // Column 3: entity row of the asset.
    int TypeId() const { return m_TypeId; }
    // Column 4: camp; a number that is no camp reads as Unknown.
    CampType Camp() const { return m_Camp; }
    // Column 5: move speed in data units (a tenth of a metre per second).
    float MoveSpeed() const { return m_MoveSpeed; }
    // Column 6.
    int AttackPower() const { return m_AttackPower; }
    // Column 7.
    int Defense() const { return m_Defense; }
    // Column 8: maximum and starting health.
    int MaxHp() const { return m_MaxHp; }
    // Column 9: fallback spawn half-width: x is drawn from [-RangeX, RangeX).
    int RangeX() const { return m_RangeX; }
    // Column 10: spawn height.
    float RangeY() const { return m_RangeY; }
    // Column 11: fallback spawn half-depth, drawn like RangeX.
    int RangeZ() const { return m_RangeZ; }
    // Column 12: upper bound of the pause between attacks, seconds.
    float AttackCd() const { return m_AttackCd; }
    // Column 13: half-size of the wander square around the spawn point.
    float ActiveRange() const { return m_ActiveRange; }
    // Column 14: distance below which it stops and strikes.
    float AttackDistance() const { return m_AttackDistance; }
    // Column 15: distance at which a wander point counts as reached.
    float PatrolMinDeviation() const { return m_PatrolMinDeviation; }
    // Column 16: distance below which it notices the player.
    float ViewableRange() const { return m_ViewableRange; }
    // Column 17: boss-skill row of its skill.
    int SkillType() const { return m_SkillType; }
    // Column 18: stage-property row of the pickup it drops.
    int StagePropertyType() const { return m_StagePropertyType; }
    // Column 19: announcement shown when it is met.
    const std::string& Tooltip() const { return m_Tooltip; }
    // Column 20: portrait picture name.
    const std::string& HeadName() const { return m_HeadName; }
    // Column 21: sound row of the announcement, carried into the boss data.
    int ToolTipSoundId() const { return m_ToolTipSoundId; }
    // Not in the file.
    bool IsNeedTooltip() const { return m_IsNeedTooltip; }
    void SetIsNeedTooltip(bool isNeedTooltip) const { m_IsNeedTooltip = isNeedTooltip; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    std::string m_Name;
    int m_TypeId = 0;
    CampType m_Camp = CampType::Unknown;
    float m_MoveSpeed = 0.0f;
    int m_AttackPower = 0;
    int m_Defense = 0;
    int m_MaxHp = 0;
    int m_RangeX = 0;
    float m_RangeY = 0.0f;
    int m_RangeZ = 0;
    float m_AttackCd = 0.0f;
    float m_ActiveRange = 0.0f;
    float m_AttackDistance = 0.0f;
    float m_PatrolMinDeviation = 0.0f;
    float m_ViewableRange = 0.0f;
    int m_SkillType = 0;
    int m_StagePropertyType = 0;
    std::string m_Tooltip;
    std::string m_HeadName;
    int m_ToolTipSoundId = 0;
    mutable bool m_IsNeedTooltip = false;
};
} // namespace Quorvane
