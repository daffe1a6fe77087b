/*
 * Passes clip events on to the model's monster: both strike events end in its AttackPlayer, Shoot
 * in its Shoot; without a monster nothing happens.
 */
#include "game/enemies/MonsterAnimation.h"

#include "game/enemies/MonsterBase.h"

namespace Quorvane
{
void MonsterAnimation::AttackPlayer()
{
    if (MonsterBase* monster = Monster())
    {
        monster->AttackPlayer();
    }
}

void MonsterAnimation::Check4Hit()
{
    if (MonsterBase* monster = Monster())
    {
        monster->AttackPlayer();
    }
}

void MonsterAnimation::Shoot()
{
    if (MonsterBase* monster = Monster())
    {
        monster->Shoot();
    }
}
} // namespace Quorvane
