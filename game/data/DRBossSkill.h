#pragma once

#include "framework/datatable/IDataRow.h"
#include "game/entry/Enums.h"

#include <string>

namespace Quorvane
{
// Row of the BossSkill table. A boss skill or a pickup effect: the visual that follows its owner for a while
// and what it does. Made and owned by the data table store; read-only once parsed.
class DRBossSkill final : public Framework::IDataRow
{
  public:
    int Id() const override { return m_Id; }
    // Column 3: entity row of the visual.
    int EntityId() const { return m_EntityId; }
    // Column 4: sound row, carried into the skill data.
    int SoundId() const { return m_SoundId; }
    // Column 5: a number that is no member reads as None.
    Quorvane::BossSkillType BossSkillType() const { return m_BossSkillType; }
    // Column 6: seconds the visual stays.
    float SkillTime() const { return m_SkillTime; }
    // Column 7.
    const std::string& Description() const { return m_Description; }

    void ParseDataRow(std::string_view rowText) override;

  private:
    int m_Id = 0;
    int m_EntityId = 0;
    int m_SoundId = 0;
    Quorvane::BossSkillType m_BossSkillType = Quorvane::BossSkillType::None;
    float m_SkillTime = 0.0f;
    std::string m_Description;
};
} // namespace Quorvane
