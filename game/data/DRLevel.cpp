/*
 * Parses one line of the Level table into the time limit, the count for each enemy kind and the
 * totals.
 */
#include "game/data/DRLevel.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRLevel::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_MaxTime = DataRowText::Float(columns, 3);
    m_Enemy10001Count = DataRowText::Int(columns, 4);
    m_Enemy10002Count = DataRowText::Int(columns, 5);
    m_Enemy10003Count = DataRowText::Int(columns, 6);
    m_Enemy10004Count = DataRowText::Int(columns, 7);
    m_Enemy10005Count = DataRowText::Int(columns, 8);
    m_Enemy10006Count = DataRowText::Int(columns, 9);
    // The number in a boss field's name is 6 below the row it counts: Boss10001 goes with row
    // 10007, Boss10004 with row 10010.
    m_Boss10001Count = DataRowText::Int(columns, 10);
    m_Boss10002Count = DataRowText::Int(columns, 11);
    m_Boss10003Count = DataRowText::Int(columns, 12);
    m_Boss10004Count = DataRowText::Int(columns, 13);
    m_AircraftCount = DataRowText::Int(columns, 14);
    // Read from its own column, not summed from the counts above, so changing a count in the table
    // means updating this column as well.
    m_MonsterCount = DataRowText::Int(columns, 15);
}
} // namespace Quorvane
