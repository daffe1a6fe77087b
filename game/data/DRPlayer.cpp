/*
 * Parses one line of the Player table into the fighter's walking, flying and combat stats.
 */
#include "game/data/DRPlayer.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRPlayer::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_TypeId = DataRowText::Int(columns, 3);
    m_Camp = CampTypeFromValue(DataRowText::Int(columns, 4));
    m_MoveSpeed = DataRowText::Float(columns, 5);
    // This extra column pushes the combat stats one place further than in DRMonster: attack power
    // is column 7 here, 6 there.
    m_FlySpeed = DataRowText::Float(columns, 6);
    m_AttackPower = DataRowText::Int(columns, 7);
    m_Defense = DataRowText::Int(columns, 8);
    m_MaxHp = DataRowText::Int(columns, 9);
    m_MinFlyHeight = DataRowText::Float(columns, 10);
    m_MaxFlyHeight = DataRowText::Float(columns, 11);
    m_OnGroundDis = DataRowText::Float(columns, 12);
    m_RotateSpeed = DataRowText::Float(columns, 13);
    // Speed of travel in flight, not to be mixed up with m_FlySpeed, the height step from column
    // 6.
    m_FlyMoveSpeed = DataRowText::Float(columns, 14);
}
} // namespace Quorvane
