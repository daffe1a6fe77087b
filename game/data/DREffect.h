#pragma once

#include "framework/datatable/IDataRow.h"

namespace Quorvane
{
// Row of the Effect table. A short-lived effect; the id is also its entity row. Row 24 is the hit spark.
// Made and owned by the data table store; read-only once parsed.
class DREffect final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: seconds before it hides itself.
    float SurvivalTime() const { return m_SurvivalTime; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    float m_SurvivalTime = 0.0f;
};
} // namespace Quorvane
