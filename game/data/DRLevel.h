#pragma once

#include "framework/datatable/IDataRow.h"

namespace Quorvane
{
// Row of the Level table. A level: its time limit and the enemies it spawns. Rows 9001 to 9010; the survival
// game reads 9010. Made and owned by the data table store; read-only once parsed.
class DRLevel final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: time limit, seconds.
    float MaxTime() const { return m_MaxTime; }
    // Column 4: monsters of row 10001.
    int Enemy10001Count() const { return m_Enemy10001Count; }
    // Column 5: monsters of row 10002.
    int Enemy10002Count() const { return m_Enemy10002Count; }
    // Column 6: monsters of row 10003.
    int Enemy10003Count() const { return m_Enemy10003Count; }
    // Column 7: monsters of row 10004.
    int Enemy10004Count() const { return m_Enemy10004Count; }
    // Column 8: monsters of row 10005.
    int Enemy10005Count() const { return m_Enemy10005Count; }
    // Column 9: monsters of row 10006.
    int Enemy10006Count() const { return m_Enemy10006Count; }
    // Column 10: bosses of boss row 10007.
    int Boss10001Count() const { return m_Boss10001Count; }
    // Column 11: bosses of boss row 10008.
    int Boss10002Count() const { return m_Boss10002Count; }
    // Column 12: bosses of boss row 10009.
    int Boss10003Count() const { return m_Boss10003Count; }
    // Column 13: bosses of boss row 10010.
    int Boss10004Count() const { return m_Boss10004Count; }
    // Column 14: sky monsters included in MonsterCount that are not counted as enemies to kill.
    int AircraftCount() const { return m_AircraftCount; }
    // Column 15: all enemies of the level, sky monsters included.
    int MonsterCount() const { return m_MonsterCount; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    float m_MaxTime = 0.0f;
    int m_Enemy10001Count = 0;
    int m_Enemy10002Count = 0;
    int m_Enemy10003Count = 0;
    int m_Enemy10004Count = 0;
    int m_Enemy10005Count = 0;
    int m_Enemy10006Count = 0;
    int m_Boss10001Count = 0;
    int m_Boss10002Count = 0;
    int m_Boss10003Count = 0;
    int m_Boss10004Count = 0;
    int m_AircraftCount = 0;
    int m_MonsterCount = 0;
};
} // namespace Quorvane
