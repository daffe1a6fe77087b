#pragma once

#include "framework/datatable/IDataRow.h"
#include "game/entry/Enums.h"

#include <string>

namespace Quorvane
{
// Row of the Monster table. A ground monster kind. The modes spawn rows 10001 to 10006.
// Made and owned by the data table store; read-only once parsed.
class DRMonster final : public Framework::IDataRow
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
    // Column 17: portrait picture name.
    const std::string& HeadName() const { return m_HeadName; }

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
    std::string m_HeadName;
};
} // namespace Quorvane
