/*
 * Parses one line of the Sound table into the asset name and its playback settings.
 */
#include "game/data/DRSound.h"

#include "framework/datatable/DataRowText.h"
#include "game/data/DataTableExtension.h"

namespace Quorvane
{
void DRSound::ParseDataRow(std::string_view rowText)
{
    using Framework::DataRowText;
    const auto columns = DataTableExtension::SplitDataRow(rowText);
    m_Id = DataRowText::Int(columns, 1);
    m_AssetName = DataRowText::String(columns, 3);
    m_Priority = DataRowText::Int(columns, 4);
    m_Loop = DataRowText::Bool(columns, 5);
    // Stored as read: this method does not clamp volume or blend, so the table must keep both
    // within 0 to 1.
    m_Volume = DataRowText::Float(columns, 6);
    m_SpatialBlend = DataRowText::Float(columns, 7);
    m_MaxDistance = DataRowText::Float(columns, 8);
}
} // namespace Quorvane
