#pragma once

#include "framework/datatable/IDataRow.h"
#include "game/entry/Enums.h"

namespace Quorvane
{
// Row of the Player table. The fighter's stats. The game reads row 1.
// Made and owned by the data table store; read-only once parsed.
class DRPlayer final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: entity row of the asset.
    int TypeId() const { return m_TypeId; }
    // Column 4: camp; a number that is no camp reads as Unknown.
    CampType Camp() const { return m_Camp; }
    // Column 5: walking speed, given to the joystick.
    float MoveSpeed() const { return m_MoveSpeed; }
    // Column 6: height step of one up/down press in flight.
    float FlySpeed() const { return m_FlySpeed; }
    // Column 7.
    int AttackPower() const { return m_AttackPower; }
    // Column 8.
    int Defense() const { return m_Defense; }
    // Column 9: maximum and starting health.
    int MaxHp() const { return m_MaxHp; }
    // Column 10.
    float MinFlyHeight() const { return m_MinFlyHeight; }
    // Column 11.
    float MaxFlyHeight() const { return m_MaxFlyHeight; }
    // Column 12: carried into the player data.
    float OnGroundDis() const { return m_OnGroundDis; }
    // Column 13: the joystick's turning speed.
    float RotateSpeed() const { return m_RotateSpeed; }
    // Column 14: move speed in flight.
    float FlyMoveSpeed() const { return m_FlyMoveSpeed; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    int m_TypeId = 0;
    CampType m_Camp = CampType::Unknown;
    float m_MoveSpeed = 0.0f;
    float m_FlySpeed = 0.0f;
    int m_AttackPower = 0;
    int m_Defense = 0;
    int m_MaxHp = 0;
    float m_MinFlyHeight = 0.0f;
    float m_MaxFlyHeight = 0.0f;
    float m_OnGroundDis = 0.0f;
    float m_RotateSpeed = 0.0f;
    float m_FlyMoveSpeed = 0.0f;
};
} // namespace Quorvane
