#pragma once

#include "framework/datatable/IDataRow.h"

#include <string>

namespace Quorvane
{
// Row of the Entity table. The asset an entity is made from; looked up by the type id of the entity data.
// Made and owned by the data table store; read-only once parsed.
class DREntity final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: entity template name.
    const std::string& AssetName() const { return m_AssetName; }
    // The template's path, resolved once with the row: every show of the entity reuses it.
    const std::string& AssetPath() const { return m_AssetPath; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_AssetPath;
};
} // namespace Quorvane
