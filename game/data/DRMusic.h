#pragma once

#include "framework/datatable/IDataRow.h"

#include <string>

namespace Quorvane
{
// Row of the Music table. A music track, played by row id.
// Made and owned by the data table store; read-only once parsed.
class DRMusic final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: music asset name.
    const std::string& AssetName() const { return m_AssetName; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    std::string m_AssetName;
};
} // namespace Quorvane
