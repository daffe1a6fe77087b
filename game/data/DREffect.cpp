/*
 * Parses one line of the Effect table into an id and a lifetime, passing over the comment in
 * column 2.
 */
#include "game/data/DREffect.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DREffect::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_SurvivalTime = DataRowText::Float(columns, 3);
}
} // namespace Quorvane
