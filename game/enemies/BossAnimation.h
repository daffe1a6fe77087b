#pragma once

#include "game/enemies/AbsMonsterAnimation.h"

namespace Quorvane
{
// The animation events of a boss's model, the same as a ground monster's: "AttackPlayer" or
// "Check4Hit" lands the strike, "Shoot" fires the weapon points, "PlaySFX" and "Death" do nothing.
// Registered by type name "BossAnimation" with those methods (RegisterEnemyComponents).
class BossAnimation final : public AbsMonsterAnimation
{
  public:
    void AttackPlayer() override;
    void PlaySFX() override {}
    void Check4Hit() override;
    void Shoot() override;
};
} // namespace Quorvane
