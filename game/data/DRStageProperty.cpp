/*
 * Parses one line of the StageProperty table into a pickup's asset, motion, grant and visual.
 */
#include "game/data/DRStageProperty.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRStageProperty::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_TypeId = DataRowText::Int(columns, 3);
    m_MoveSpeed = DataRowText::Float(columns, 4);
    m_StagePropertyType = StagePropertyTypeFromValue(DataRowText::Int(columns, 5));
    m_Description = DataRowText::String(columns, 6);
    // Refers to a row of the BossSkill table, not of the Effect table, despite the name.
    m_EffectId = DataRowText::Int(columns, 7);
}
} // namespace Quorvane
