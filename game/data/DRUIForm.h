#pragma once

#include "framework/datatable/IDataRow.h"

#include <string>

namespace Quorvane
{
// Row of the UIForm table. A form: its layout asset, its group and how it opens. Looked up by UIFormId.
// Made and owned by the data table store; read-only once parsed.
class DRUIForm final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: form layout name.
    const std::string& AssetName() const { return m_AssetName; }
    // Column 4: form group.
    const std::string& UIGroupName() const { return m_UIGroupName; }
    // Column 5.
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    // Column 6: opening it pauses the forms below it in its group.
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};
} // namespace Quorvane
