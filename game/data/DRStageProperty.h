#pragma once

#include "framework/datatable/IDataRow.h"
#include "game/entry/Enums.h"

#include <string>

namespace Quorvane
{
// Row of the StageProperty table. A pickup a boss drops.
// Made and owned by the data table store; read-only once parsed.
class DRStageProperty final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: entity row of the asset.
    int TypeId() const { return m_TypeId; }
    // Column 4: bobbing and spinning speed.
    float MoveSpeed() const { return m_MoveSpeed; }
    // Column 5: what it grants; a number that is no member reads as None.
    Quorvane::StagePropertyType StagePropertyType() const { return m_StagePropertyType; }
    // Column 6.
    const std::string& Description() const { return m_Description; }
    // Column 7: boss-skill row of the visual attached to the player.
    int EffectId() const { return m_EffectId; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    int m_TypeId = 0;
    float m_MoveSpeed = 0.0f;
    Quorvane::StagePropertyType m_StagePropertyType = Quorvane::StagePropertyType::None;
    std::string m_Description;
    int m_EffectId = 0;
};
} // namespace Quorvane
