#pragma once

#include "game/enemies/MonsterData.h"

#include <memory>

namespace Framework
{
class EntityManager;
}

namespace Quorvane
{
// The typed show of ground monsters, one line over EntityExtension::ShowEntity: logic Monster, group
// "Monster". Kept beside the monsters so that the entity utility does not depend on them.
class MonsterExtension
{
  public:
    static void ShowMonster(Framework::EntityManager& entityComponent, std::shared_ptr<MonsterData> data);
};
} // namespace Quorvane
