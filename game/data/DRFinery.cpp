/*
 * Parses one outfit line into the fields inherited from DRStoreItemBase. The base parse reads
 * nothing, so a field added to the base stays at its default until it is read here too.
 */
#include "game/data/DRFinery.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRFinery::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_TextureName = DataRowText::String(columns, 3);
    m_MetallicTextureName = DataRowText::String(columns, 4);
    m_SpriteName = DataRowText::String(columns, 5);
    m_Coin = DataRowText::Int(columns, 6);
    m_StoreItemType = StoreItemTypeFromValue(DataRowText::Int(columns, 7));
}
} // namespace Quorvane
