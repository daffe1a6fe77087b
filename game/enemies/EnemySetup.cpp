/*
 * Binds type names to the enemy component classes, and clip event names to methods on the two
 * animation components, so that both can be found by name at run time. The names are the link to
 * the templates and clips, so renaming one here also means changing the data that uses it.
 */
#include "game/enemies/EnemySetup.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/enemies/Aircraft.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossAnimation.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterAnimation.h"
#include "game/enemies/MonsterMap.h"
#include "game/enemies/StageProperty.h"

namespace Quorvane
{
void RegisterEnemyComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<Monster>("Monster");
    // The methods are bound through the base class AbsMonsterAnimation; a virtual one still runs
    // the override of the actual component, so a "Shoot" event on this type reaches
    // MonsterAnimation::Shoot.
    registry.Register<MonsterAnimation>("MonsterAnimation")
        .Method<&AbsMonsterAnimation::Attack>("Attack")
        .Method<&AbsMonsterAnimation::AttackPlayer>("AttackPlayer")
        .Method<&AbsMonsterAnimation::PlaySFX>("PlaySFX")
        .Method<&AbsMonsterAnimation::Check4Hit>("Check4Hit")
        .Method<&AbsMonsterAnimation::Death>("Death")
        .Method<&AbsMonsterAnimation::Shoot>("Shoot")
        .Method<&AbsMonsterAnimation::AddForce>("AddForce");
    registry.Register<Aircraft>("Aircraft");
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
    registry.Register<MonsterMap>("MonsterMap");
    registry.Register<StageProperty>("StageProperty");
}
} // namespace Quorvane
