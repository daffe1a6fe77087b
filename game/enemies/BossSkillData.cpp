/*
 * Fills a skill visual's show data by copying its table row's values; Parent stays empty until the
 * one who shows it sets it.
 */
#include "game/enemies/BossSkillData.h"

#include "engine/scene/Transform.h"
#include "game/data/DRBossSkill.h"

namespace Quorvane
{
BossSkillData::BossSkillData(int entityId, const DRBossSkill& row, const Engine::Vec3& startPosition)
    : EntityData(entityId, row.EntityId()), EntityId(row.EntityId()), SoundId(row.SoundId()),
      BossSkillType(row.BossSkillType()), SkillTime(row.SkillTime()), Description(row.Description()),
      StartPosition(startPosition)
{
}
} // namespace Quorvane
