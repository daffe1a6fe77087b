#pragma once

#include "framework/datatable/IDataRow.h"

#include <string>

namespace Quorvane
{
// Row of the Sound table. A sound effect and how it plays. MaxDistance is carried but not passed to the sound
// manager. Made and owned by the data table store; read-only once parsed.
class DRSound final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: sound asset name.
    const std::string& AssetName() const { return m_AssetName; }
    // Column 4.
    int Priority() const { return m_Priority; }
    // Column 5.
    bool Loop() const { return m_Loop; }
    // Column 6: 0..1 within the group.
    float Volume() const { return m_Volume; }
    // Column 7: 0 = flat, 1 = fully positional.
    float SpatialBlend() const { return m_SpatialBlend; }
    // Column 8: metres.
    float MaxDistance() const { return m_MaxDistance; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0.0f;
    float m_SpatialBlend = 0.0f;
    float m_MaxDistance = 0.0f;
};
} // namespace Quorvane
