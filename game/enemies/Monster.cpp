/*
 * Shows a ground monster: base setup first, whose agent SetSpeed then tunes.
 */
#include "game/enemies/Monster.h"

#include "game/enemies/MonsterAnimation.h"

namespace Quorvane
{
void Monster::OnShow(const Engine::UserData& userData)
{
    MonsterBase::OnShow(userData);
    InitAnimatorInfo<MonsterAnimation>();
    SetSpeed();
}
} // namespace Quorvane
