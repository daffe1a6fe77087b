/*
 * Passes the strike and shoot events of a boss's clips to its monster and drops them once that
 * monster is gone.
 */
#include "game/enemies/BossAnimation.h"

#include "game/enemies/MonsterBase.h"

namespace Quorvane
{
void BossAnimation::AttackPlayer()
{
    if (MonsterBase* monster = Monster())
    {
        monster->AttackPlayer();
    }
}

// Makes the same call as AttackPlayer, so a clip carrying both events calls the strike twice.
void BossAnimation::Check4Hit()
{
    if (MonsterBase* monster = Monster())
    {
        monster->AttackPlayer();
    }
}

void BossAnimation::Shoot()
{
    if (MonsterBase* monster = Monster())
    {
        monster->Shoot();
    }
}
} // namespace Quorvane
