/*
 * Fills an entity row from its text.
 */
#include "game/data/DREntity.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DREntity::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_AssetName = DataRowText::String(columns, 3);
    // Built once at parsing from the name just read, so it must come after that assignment.
    m_AssetPath = AssetUtility::GetEntityAsset(m_AssetName);
}
} // namespace Quorvane
