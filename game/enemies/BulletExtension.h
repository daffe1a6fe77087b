#pragma once

#include "game/enemies/BulletData.h"

#include <memory>

namespace Engine
{
class Transform;
}

namespace Framework
{
class EntityManager;
}

namespace Quorvane
{
class MonsterBase;

// The typed show of bullets (logic Bullet, group "Bullet") and the monsters' shot, kept beside the
// bullets so that the entity utility does not depend on them.
class BulletExtension
{
  public:
    static void ShowBullet(Framework::EntityManager& entityComponent, std::shared_ptr<BulletData> data);
    // A monster's shot (MonsterBase::Shoot): bullet entity `entityId` of type
    // MonsterBase::BulletTypeId, camp Enemy, MonsterBase::BulletSurvivalTime seconds, at the muzzle's
    // world position and rotation, fired by `shooter`.
    static void FireMonsterBullet(MonsterBase& shooter, int entityId, const Engine::Transform& muzzle);
};
} // namespace Quorvane
