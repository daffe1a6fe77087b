#pragma once

#include "game/enemies/AbsMonsterAnimation.h"

namespace Quorvane
{
// The animation events of a ground monster's model: a clip's "AttackPlayer" or "Check4Hit" event
// is the moment its strike lands, a "Shoot" event fires its weapon points, "PlaySFX" and "Death"
// do nothing. Registered by type name "MonsterAnimation" with those methods (RegisterEnemyComponents).
class MonsterAnimation final : public AbsMonsterAnimation
{
  public:
    void AttackPlayer() override;
    void PlaySFX() override {}
    void Check4Hit() override;
    void Shoot() override;
};
} // namespace Quorvane
