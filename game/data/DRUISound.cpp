/*
 * Fills one UISound row from a table line; columns 0 and 2 are not read, so moving a column means
 * changing the indexes here.
 */
#include "game/data/DRUISound.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRUISound::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_AssetName = DataRowText::String(columns, 3);
    m_Priority = DataRowText::Int(columns, 4);
    m_Volume = DataRowText::Float(columns, 5);
}
} // namespace Quorvane
