#pragma once

#include "framework/datatable/IDataRow.h"

#include <string>

namespace Quorvane
{
// Row of the UISound table. A UI sound (button clicks).
// Made and owned by the data table store; read-only once parsed.
class DRUISound final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: UI sound asset name.
    const std::string& AssetName() const { return m_AssetName; }
    // Column 4.
    int Priority() const { return m_Priority; }
    // Column 5: 0..1 within the group.
    float Volume() const { return m_Volume; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 0.0f;
};
} // namespace Quorvane
