/*
 * Parses one line of the UIForm table into a form's layout name, its group and two opening flags,
 * skipping the comment in column 2 as most row types here do.
 */
#include "game/data/DRUIForm.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRUIForm::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_AssetName = DataRowText::String(columns, 3);
    m_UIGroupName = DataRowText::String(columns, 4);
    m_AllowMultiInstance = DataRowText::Bool(columns, 5);
    m_PauseCoveredUIForm = DataRowText::Bool(columns, 6);
}
} // namespace Quorvane
