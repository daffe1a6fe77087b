/*
 * Parses one line of the Monster table, whose first 16 columns share their layout with the Boss
 * table.
 */
#include "game/data/DRMonster.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRMonster::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_Name = DataRowText::String(columns, 2);
    m_TypeId = DataRowText::Int(columns, 3);
    m_Camp = CampTypeFromValue(DataRowText::Int(columns, 4));
    m_MoveSpeed = DataRowText::Float(columns, 5);
    m_AttackPower = DataRowText::Int(columns, 6);
    m_Defense = DataRowText::Int(columns, 7);
    m_MaxHp = DataRowText::Int(columns, 8);
    // Whole numbers, unlike the height in column 10. A value of 5 gives an x from -5 up to, but
    // not including, 5.
    m_RangeX = DataRowText::Int(columns, 9);
    m_RangeY = DataRowText::Float(columns, 10);
    m_RangeZ = DataRowText::Int(columns, 11);
    m_AttackCd = DataRowText::Float(columns, 12);
    m_ActiveRange = DataRowText::Float(columns, 13);
    m_AttackDistance = DataRowText::Float(columns, 14);
    m_PatrolMinDeviation = DataRowText::Float(columns, 15);
    m_ViewableRange = DataRowText::Float(columns, 16);
    // The layouts part here: column 17 is the portrait for a monster but the skill row for a boss,
    // whose portrait is in column 20.
    m_HeadName = DataRowText::String(columns, 17);
}
} // namespace Quorvane
