/*
 * Parses one line of the BossSkill table by splitting it into columns and reading each field at
 * its fixed column number.
 */
#include "game/data/DRBossSkill.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRBossSkill::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_EntityId = DataRowText::Int(columns, 3);
    m_SoundId = DataRowText::Int(columns, 4);
    // Converted by function, not cast, so a bad table number cannot yield an undefined kind.
    m_BossSkillType = BossSkillTypeFromValue(DataRowText::Int(columns, 5));
    m_SkillTime = DataRowText::Float(columns, 6);
    m_Description = DataRowText::String(columns, 7);
}
} // namespace Quorvane
