#include "game/enemies/EnemySetup.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossAnimation.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterAnimation.h"

namespace Quorvane
{
void RegisterEnemyComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<Monster>("Monster");
    registry.Register<MonsterAnimation>("MonsterAnimation")
        .Method<&AbsMonsterAnimation::Attack>("Attack")
        .Method<&AbsMonsterAnimation::AttackPlayer>("AttackPlayer")
        .Method<&AbsMonsterAnimation::PlaySFX>("PlaySFX")
        .Method<&AbsMonsterAnimation::Check4Hit>("Check4Hit")
        .Method<&AbsMonsterAnimation::Death>("Death")
        .Method<&AbsMonsterAnimation::Shoot>("Shoot")
        .Method<&AbsMonsterAnimation::AddForce>("AddForce");
    registry.Register<Boss>("Boss");
    registry.Register<BossAnimation>("BossAnimation")
        .Method<&AbsMonsterAnimation::Attack>("Attack")
        .Method<&AbsMonsterAnimation::AttackPlayer>("AttackPlayer")
        .Method<&AbsMonsterAnimation::PlaySFX>("PlaySFX")
        .Method<&AbsMonsterAnimation::Check4Hit>("Check4Hit")
        .Method<&AbsMonsterAnimation::Death>("Death")
        .Method<&AbsMonsterAnimation::Shoot>("Shoot")
        .Method<&AbsMonsterAnimation::AddForce>("AddForce");
    registry.Register<BossSkill>("BossSkill");
    registry.Register<Bullet>("Bullet");
}
} // namespace Quorvane
