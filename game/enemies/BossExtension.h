#pragma once

#include "game/enemies/BossData.h"
#include "game/enemies/BossSkillData.h"
#include "game/enemies/StagePropertyData.h"

#include <memory>

namespace Framework
{
class EntityManager;
}

namespace Quorvane
{
// The typed shows of bosses, their skill visuals and the pickups they drop, one line each over
// EntityExtension::ShowEntity: Boss in group "Boss", BossSkill in "BossSkill", StageProperty in
// "StageProperty". Kept beside the bosses so that the entity utility does not depend on them.
class BossExtension
{
  public:
    static void ShowBoss(Framework::EntityManager& entityComponent, std::shared_ptr<BossData> data);
    static void ShowBossSkill(Framework::EntityManager& entityComponent, std::shared_ptr<BossSkillData> data);
    static void ShowStageProperty(Framework::EntityManager& entityComponent,
                                  std::shared_ptr<StagePropertyData> data);
};
} // namespace Quorvane
