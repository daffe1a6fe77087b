/*
 * Turns a monster's shot into a shown bullet: the shooter supplies the data object, the muzzle
 * supplies the pose, and ShowBullet passes the result to the entity manager with Bullet as its
 * logic.
 */
#include "game/enemies/BulletExtension.h"

#include "engine/scene/Transform.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/MonsterBase.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"

namespace Quorvane
{
void BulletExtension::ShowBullet(Framework::EntityManager& entityComponent, std::shared_ptr<BulletData> data)
{
    EntityExtension::ShowEntity<Bullet>(entityComponent, "Bullet", std::move(data));
}

void BulletExtension::FireMonsterBullet(MonsterBase& shooter, int entityId, const Engine::Transform& muzzle)
{
    // The data may be a recycled object reset to its defaults, so pose, lifetime, camp and shooter
    // are filled in for every shot before it is shown.
    std::shared_ptr<BulletData> data = shooter.NextShotData(entityId);
    data->SetPosition(muzzle.Position());
    data->SetRotation(muzzle.Rotation());
    data->SurvivalTime = MonsterBase::BulletSurvivalTime;
    data->Camp = CampType::Enemy;
    data->Monster = &shooter;
    ShowBullet(GameEntry::Entity(), std::move(data));
}
} // namespace Quorvane
