#pragma once

#include "game/enemies/MonsterBase.h"

namespace Quorvane
{
// The ground monster: a MonsterBase whose model's clip events go through a MonsterAnimation and
// whose agent and animations run at its data's move speed. Shown in the "Monster" group by
// MonsterExtension::ShowMonster with a MonsterData.
class Monster : public MonsterBase
{
  protected:
    void OnShow(const Engine::UserData& userData) override;
};
} // namespace Quorvane
