/*
 * Flies a sky monster by moving its transform straight towards one destination. In each update
 * Patrol first settles that destination (the fighter, the spawn point or a random fly point), then
 * OnUpdate turns the monster and eases it along. The battle state links the two halves of Patrol:
 * noticing the fighter sets it, and ReturnToPatrol clears it once the fighter is lost. Ramming
 * deals damage both ways, and death shows an explosion as an entity of its own.
 */
#include "game/enemies/Aircraft.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/CarBoomEffectData.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/modes/BornPointUtility.h"

#include <algorithm>

namespace Quorvane
{
namespace
{
constexpr float RayLift = 0.05f;
} // namespace

void Aircraft::OnShow(const Engine::UserData& userData)
{
    MonsterBase::OnShow(userData);
    const AbsMonsterData* data = GetMonsterData();
    if (data == nullptr)
    {
        return;
    }
    // The point ReturnToPatrol heads for after a fight.
    SetOriginPos(data->Position());
    CachedTransform().SetPosition(data->Position());
    // Ramming in an earlier show may have left them switched off.
    SetRootCollidersEnabled(true);
    SetInBattleState(false);
    GetGameObject().SetTag(std::string(Constant::Tag::SkyMonster));
    // The first destination keeps its own height; later ones are held to the band.
    SetNextPos(BornPointUtility::GetRandomFlyPoint());
}

void Aircraft::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    MonsterBase::OnHide(isShutdown, userData);
}

void Aircraft::SetRootCollidersEnabled(bool enabled)
{
    // The list is a member so that its memory is reused; it is emptied again below so that no
    // collider pointer outlives the call.
    m_ColliderScratch.clear();
    GetGameObject().GetComponents<Engine::Collider>(m_ColliderScratch);
    for (Engine::Collider* collider : m_ColliderScratch)
    {
        collider->SetEnabled(enabled);
    }
    m_ColliderScratch.clear();
}

void Aircraft::SetClampNextPos(const Engine::Vec3& nextPosition)
{
    SetNextPos(Engine::Vec3(nextPosition.x, std::clamp(nextPosition.y, CruiseMinHeight, CruiseMaxHeight),
                            nextPosition.z));
}

void Aircraft::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    // Not MonsterBase's update: that one patrols too, and the attack timer would count twice.
    TargetableObject::OnUpdate(elapseSeconds, realElapseSeconds);
    // Before the move, so that a destination chosen now already steers this update.
    Patrol();
    if (PlayerTransform() == nullptr || IsDead())
    {
        return;
    }
    // Example: 100 units away, an update of 0.05 s covers 0.05 x 0.4 = 0.02 of the way, 2 units;
    // the next covers 2 percent of the remaining 98.
    Engine::Transform& self = CachedTransform();
    const Engine::Vec3 position = self.Position();
    // LookAt needs a direction, and two points that coincide give none.
    if (Engine::Math::Distance(position, NextPos()) > 1e-4f)
    {
        self.LookAt(NextPos());
    }
    // A fixed share of the way left: it slows as it arrives and never overshoots.
    self.SetPosition(Engine::Math::Lerp(position, NextPos(), elapseSeconds * ElapseFactor));
}

void Aircraft::Patrol()
{
    const AbsMonsterData* data = GetMonsterData();
    if (data == nullptr || IsDead())
    {
        return;
    }
    Engine::Transform* player = PlayerTransform();
    if (player == nullptr)
    {
        return;
    }
    const Engine::Vec3 playerPosition = player->Position();
    // A fighter at height 20 goes unnoticed however near it is. In view, one at 36 is pursued at
    // 40, the bottom of the band, and one at 70 at 60.
    if (playerPosition.y > NoticeHeight &&
        Engine::Math::Distance(CachedTransform().Position(), playerPosition) < data->ViewableRange)
    {
        SetInBattleState(true);
        SetClampNextPos(playerPosition);
        TryAttack();
        return;
    }
    ReturnToPatrol();
}

void Aircraft::ReturnToPatrol()
{
    const AbsMonsterData* data = GetMonsterData();
    if (data == nullptr)
    {
        return;
    }
    // The first call after a fight only turns the monster home; with the state cleared, later
    // calls go on to the check below.
    if (IsInBattleState())
    {
        SetInBattleState(false);
        SetClampNextPos(OriginPos());
        return;
    }
    // The ray is cast only while the destination is still far. A building ahead makes the monster
    // give up its current point, the way home included.
    if (Engine::Math::Distance(CachedTransform().Position(), NextPos()) < data->PatrolMinDeviation ||
        HitCollider())
    {
        SetClampNextPos(BornPointUtility::GetRandomFlyPoint());
    }
}

bool Aircraft::HitCollider()
{
    const int buildingLayer = Constant::Layer::BuildingLayer();
    if (buildingLayer < 0)
    {
        return false;
    }
    const Engine::Transform& self = CachedTransform();
    return Engine::Physics::Raycast(GetGameObject().GetScene(), self.Position() + Engine::Math::Up * RayLift,
                                    self.Forward(), ObstacleRay, 1u << buildingLayer, nullptr,
                                    Engine::QueryTriggers::Ignore);
}

void Aircraft::OnTriggerEnter(Engine::Collider& other)
{
    const int playerLayer = Constant::Layer::PlayerLayer();
    // The fighter's body, not a trigger volume it carries (the frost beam).
    if (playerLayer < 0 || other.GetGameObject().Layer() != playerLayer || other.IsTrigger())
    {
        return;
    }
    // The collider may sit on a child of the fighter, so the target is looked up through the
    // parents.
    TargetableObject* player = other.GetGameObject().GetComponentInParent<TargetableObject>();
    if (player == nullptr || player == this)
    {
        return;
    }
    // Off first: the blows below may hide this sky monster, and the ramming counts once per show.
    SetRootCollidersEnabled(false);
    // The first blow hurts this monster, with the fighter as attacker, and may set off its death;
    // the weak reference is asked again before the second blow in case the fighter is gone by
    // then.
    Engine::Ref<TargetableObject> target(player);
    ApplyDamage(player, RamSelfDamage, DamageForceType::None, 0.0f);
    if (TargetableObject* live = target.Get())
    {
        live->ApplyDamage(this, RamPlayerDamage, DamageForceType::None, 0.0f);
    }
}

void Aircraft::OnDead(Entity* attacker)
{
    MonsterBase::OnDead(attacker);
    Dead();
}

void Aircraft::Dead()
{
    SoundExtension::PlaySoundWav(GameEntry::Sound(), ExplosionSoundId);
    Framework::EntityManager& entities = GameEntry::Entity();
    auto data =
        std::make_shared<CarBoomEffectData>(EntityExtension::GenerateSerialId(entities), ExplosionTypeId);
    data->SurvivalTime = ExplosionSurvivalTime;
    data->SetPosition(CachedTransform().Position());
    EntityExtension::ShowCarEffect(entities, std::move(data));
}
} // namespace Quorvane
