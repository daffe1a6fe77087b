#pragma once

#include "framework/datatable/IDataRow.h"

#include <string>

namespace Quorvane
{
// Row of the Scene table. A scene and the music that starts once it has loaded.
// Made and owned by the data table store; read-only once parsed.
class DRScene final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: scene asset name.
    const std::string& AssetName() const { return m_AssetName; }
    // Column 4: music row; 0 = none.
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    std::string m_AssetName;
    int m_BackgroundMusicId = 0;
};
} // namespace Quorvane
