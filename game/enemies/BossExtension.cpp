/*
 * Shows bosses, their skill visuals and their pickups by pairing each logic type with its entity
 * group, so that callers hand over only the data. Boss itself calls the last two, for its skill
 * and for its drop.
 */
#include "game/enemies/BossExtension.h"

#include "game/enemies/Boss.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/StageProperty.h"
#include "game/entities/EntityExtension.h"

namespace Quorvane
{
void BossExtension::ShowBoss(Framework::EntityManager& entityComponent, std::shared_ptr<BossData> data)
{
    EntityExtension::ShowEntity<Boss>(entityComponent, "Boss", std::move(data));
}

void BossExtension::ShowBossSkill(Framework::EntityManager& entityComponent,
                                  std::shared_ptr<BossSkillData> data)
{
    EntityExtension::ShowEntity<BossSkill>(entityComponent, "BossSkill", std::move(data));
}

void BossExtension::ShowStageProperty(Framework::EntityManager& entityComponent,
                                      std::shared_ptr<StagePropertyData> data)
{
    EntityExtension::ShowEntity<StageProperty>(entityComponent, "StageProperty", std::move(data));
}
} // namespace Quorvane
