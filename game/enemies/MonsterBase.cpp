/*
 * Runs a monster from show to death: placing it, patrolling, chasing, attacking, taking damage and
 * being knocked down. OnShow resets the state, places the monster and then gathers its components,
 * after which each update goes through Patrol, which finds the player and either attacks, chases
 * or wanders. Ground monsters are steered by a navigation agent, and enabling or disabling that
 * agent is what switches this steering on and off, so knock-down and death both disable it.
 * Velocities set by the knock-down routine are stored and written to the body in the next fixed
 * step.
 */
#include "game/enemies/MonsterBase.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SaturatingInt.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/resource/ResourceManager.h"
#include "game/data/DREntity.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/BulletData.h"
#include "game/enemies/BulletExtension.h"
#include "game/enemies/MonsterMap.h"
#include "game/entities/AIUtility.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/MonsterInfoChangeEventArgs.h"
#include "game/modes/PlayerSlowDownEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/player/WeaponPoint.h"

#include <array>
#include <fmt/format.h>
#include <iterator>

namespace Quorvane
{
namespace
{
constexpr int ActionLayer = 1;
constexpr std::string_view MoveSpeedParameter = "MoveSpeed";
constexpr std::string_view AttackState = "Attack1";
constexpr float RayLift = 0.05f;
constexpr float GroundProbe = 0.05f;
// States in which a new hit reaction would cut into a reaction, a knock-down or the death.
constexpr std::array<std::string_view, 7> NoReactionStates{
    "Attacked1", "Attacked2", "KnockDown_Up", "KnockDown_Down", "KnockDown_End", "Die", "StandUp"};
} // namespace

// ---------------------------------------------------------------------------------------------
// Show and hide

void MonsterBase::OnShow(const Engine::UserData& userData)
{
    TargetableObject::OnShow(userData);

    AbsMonsterData* data = userData.As<AbsMonsterData>();
    SetMonsterData(data);
    m_IsInBattleState = false;
    m_UpdateVelocity = false;
    m_WarnedNoBullets = false;
    // Emptied so that CanShoot asks for the bullet asset again in this show; the answer is then
    // kept until the next one.
    m_BulletAssetPresent.reset();
    m_PlayerTransform.Reset();
    m_PlayerEntity.Reset();
    if (data == nullptr)
    {
        Engine::Log::Error("Monster '{0}' was shown without monster data; it stays inert.", Name());
        return;
    }
    // The first attack waits for the full cooldown from the data; TryAttack draws a random one
    // after each attack.
    m_AttackCd = data->AttackCd;

    Engine::Transform& transform = CachedTransform();
    if (IsAircraft())
    {
        transform.SetPosition(BornPointUtility::GetRandomFlyPoint());
    }
    else
    {
        transform.SetLocalPosition(
            BornPointUtility::GetPositionFromBornPoints(data->Position().y, data->Position()));
    }

    RegisterGameEvent();
    SetActiveInMap(true);
    InitLayerInfo();
    ResetRendererState();
    // Must follow the placement above, because it records the current position as the centre of
    // the patrol area and picks the first destination around it.
    InitAiInfo();
}

void MonsterBase::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    if (MonsterMap* marker = m_MonsterMap.Get())
    {
        marker->Reset();
    }
    TargetableObject::OnHide(isShutdown, userData);
}

Engine::GameObject* MonsterBase::FindMonsterMapObject()
{
    // Cached: a marker pinned to the minimap's edge is no longer below the root.
    if (Engine::GameObject* marker = m_MonsterMapObject.Get())
    {
        return marker;
    }
    Engine::GameObject* marker = GetGameObject().Find(MonsterMapName);
    m_MonsterMapObject = marker;
    return marker;
}

void MonsterBase::SetActiveInMap(bool isActive)
{
    if (Engine::GameObject* marker = FindMonsterMapObject())
    {
        marker->SetActive(isActive);
    }
}

void MonsterBase::InitLayerInfo()
{
    // The order matters: this call covers the whole tree, including a marker below it, so the
    // marker's own layer has to be set afterwards or it would be overwritten.
    GetGameObject().SetLayerRecursively(Constant::Layer::MonsterLayer());
    Engine::GameObject* marker = FindMonsterMapObject();
    if (marker == nullptr)
    {
        m_MonsterMap.Reset();
        Engine::Log::Error("Monster '{0}' has no \"MonsterMap\" child; it is not on the minimap.", Name());
        return;
    }
    // The whole marker, so that an icon below it is drawn by the minimap camera, not the main one.
    marker->SetLayerRecursively(Constant::Layer::MapLayer());
    // Taking an existing component first keeps a repeated show of the same instance from adding a
    // second one.
    MonsterMap& monsterMap = marker->GetOrAddComponent<MonsterMap>();
    m_MonsterMap = &monsterMap;
    monsterMap.Reset();
    monsterMap.SetMaxDistance(MarkerMaxDistance);
}

void MonsterBase::ResetRendererState()
{
    m_RendererScratch.clear();
    GetGameObject().GetComponentsInChildren<Engine::Renderer>(m_RendererScratch);
    for (Engine::Renderer* renderer : m_RendererScratch)
    {
        renderer->SetEnabled(true);
    }
    // Emptied after use so that no raw renderer pointers are kept between shows, while the vector
    // keeps its storage for the next one.
    m_RendererScratch.clear();
}

void MonsterBase::InitAiInfo()
{
    Engine::GameObject& root = GetGameObject();
    m_OriginPos = CachedTransform().Position();
    m_Capsule = root.GetComponent<Engine::CapsuleCollider>();
    // Aircraft get no agent here, and without one Patrol returns at once.
    if (!IsAircraft())
    {
        Engine::NavMeshAgent& agent = root.GetOrAddComponent<Engine::NavMeshAgent>();
        m_Nma = &agent;
        agent.SetEnabled(true);
        if (const Engine::CapsuleCollider* capsule = m_Capsule.Get())
        {
            // The agent takes the capsule's size, so the paths it finds leave room for the body
            // that physics collides with.
            agent.SetHeight(capsule->Height());
            agent.SetRadius(capsule->Radius());
        }
        // Needs m_OriginPos from above, since the random point is drawn around it.
        m_NextPos = GetRandomPos();
        agent.SetDestination(m_NextPos);
    }
    m_Rigidbody = root.GetComponent<Engine::Rigidbody>();
    CollectWeaponPoints();
}

void MonsterBase::CollectWeaponPoints()
{
    // Rebuilt at each show from the weapon points now in the hierarchy. The transforms are held
    // through Ref, and Shoot skips one that has gone since.
    m_WeaponPoints.clear();
    m_WeaponPointScratch.clear();
    GetGameObject().GetComponentsInChildren<WeaponPoint>(m_WeaponPointScratch);
    for (WeaponPoint* weaponPoint : m_WeaponPointScratch)
    {
        m_WeaponPoints.emplace_back(&weaponPoint->GetTransform());
    }
    m_WeaponPointScratch.clear();
}

void MonsterBase::RegisterGameEvent()
{
    Framework::EventManager& events = GameEntry::Event();
    Subscriptions().Bind<&MonsterBase::OnGameOver>(events, this);
    Subscriptions().Bind<&MonsterBase::OnGameRestart>(events, this);
    Subscriptions().Bind<&MonsterBase::OnReturnToMenu>(events, this);
    Subscriptions().Bind<&MonsterBase::OnSlowDownStageProperty>(events, this);
}

void MonsterBase::OnGameOver(Engine::Object* /*sender*/, const GameOverEventArgs& /*e*/)
{
    HideEntitySafe();
}

void MonsterBase::OnReturnToMenu(Engine::Object* /*sender*/, const GameSuccessEventArgs& /*e*/)
{
    HideEntitySafe();
}

void MonsterBase::OnGameRestart(Engine::Object* /*sender*/, const RestartGameEventArgs& /*e*/)
{
    HideEntitySafe();
}

void MonsterBase::OnSlowDownStageProperty(Engine::Object* /*sender*/, const PlayerSlowDownEventArgs& /*e*/) {}

void MonsterBase::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    TargetableObject::Deserialize(fields, context);
    Engine::Json::Read(fields, "obstacleRayLength", ObstacleRayLength, context);
}

// ---------------------------------------------------------------------------------------------
// Behaviour

void MonsterBase::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    TargetableObject::OnUpdate(elapseSeconds, realElapseSeconds);
    Patrol();
}

Engine::Transform* MonsterBase::PlayerTransform()
{
    Engine::Transform* cached = m_PlayerTransform.Get();
    const TargetableObject* player = m_PlayerEntity.Get();
    // The cached pair counts only while both objects exist and the player is available. Otherwise
    // both are dropped and the player is looked up again by the id in the data node, with null
    // returned if any step of that fails.
    if (cached != nullptr && player != nullptr && player->Available())
    {
        return cached;
    }
    m_PlayerTransform.Reset();
    m_PlayerEntity.Reset();

    const std::optional<int> playerId = GameEntry::DataNode().GetInt(Constant::DataNode::PlayerId);
    if (!playerId)
    {
        return nullptr;
    }
    Framework::Entity* entity = GameEntry::Entity().GetEntity(*playerId);
    if (entity == nullptr)
    {
        return nullptr;
    }
    auto* found = dynamic_cast<TargetableObject*>(entity->Logic());
    if (found == nullptr)
    {
        return nullptr;
    }
    // Kept together with the transform because AttackPlayer uses this reference without a lookup
    // of its own; it depends on Patrol having found the player before the strike lands.
    m_PlayerEntity = found;
    m_PlayerTransform = &found->CachedTransform();
    return m_PlayerTransform.Get();
}

void MonsterBase::Patrol()
{
    Engine::NavMeshAgent* agent = m_Nma.Get();
    const AbsMonsterData* data = GetMonsterData();
    // A disabled agent means the monster is knocked down or dead, so nothing here may steer it,
    // turn it or start an attack until the agent is enabled again.
    if (agent == nullptr || !agent->Enabled() || data == nullptr || IsDead())
    {
        return;
    }
    Engine::Transform* player = PlayerTransform();
    if (player == nullptr)
    {
        return;
    }

    Engine::Transform& self = CachedTransform();
    const Engine::Vec3 position = self.Position();
    const Engine::Vec3 playerPosition = player->Position();
    const float distance = Engine::Math::Distance(position, playerPosition);
    if (distance < data->ViewableRange)
    {
        m_IsInBattleState = true;
        // Both the path left to the current destination and the straight distance to the player
        // must be short. With an attack distance of 2, a player 1.5 away behind a wall but 6 away
        // by path is still chased, not attacked.
        if (agent->RemainingDistance() < data->AttackDistance && distance < data->AttackDistance)
        {
            // Making its own position the destination stops the agent where it stands, so it does
            // not push on into the player during the attack.
            SetDestination(position);
            SetMoveSpeed(0.0f);
            // The target is taken at the monster's own height, so it turns only sideways and does
            // not tilt towards a player standing higher or lower.
            self.LookAt(Engine::Vec3(playerPosition.x, position.y, playerPosition.z));
            TryAttack();
        }
        else
        {
            SetMoveSpeed(1.0f);
            // Aims one unit short of the player when facing them: from z = 0 looking along +z at a
            // player at z = 10, the destination is z = 9.
            SetDestination(playerPosition - self.Forward());
        }
    }
    else
    {
        ReturnToPatrol();
    }
}

void MonsterBase::ReturnToPatrol()
{
    Engine::NavMeshAgent* agent = m_Nma.Get();
    const AbsMonsterData* data = GetMonsterData();
    if (agent == nullptr || data == nullptr)
    {
        return;
    }
    // The first call after losing the player only sends the monster back to its origin. Later
    // calls leave that path alone until it is nearly finished or a building blocks the way, and
    // then choose a random point.
    if (m_IsInBattleState)
    {
        m_IsInBattleState = false;
        agent->SetDestination(m_OriginPos);
        return;
    }
    if (agent->RemainingDistance() < data->PatrolMinDeviation || HitCollider())
    {
        SetDestination(GetRandomPos());
    }
    SetMoveSpeed(1.0f);
}

void MonsterBase::SetDestination(const Engine::Vec3& point)
{
    m_NextPos = point;
    if (Engine::NavMeshAgent* agent = m_Nma.Get())
    {
        agent->SetDestination(point);
    }
}

Engine::Vec3 MonsterBase::GetRandomPos()
{
    const AbsMonsterData* data = GetMonsterData();
    // The points fill a square around the origin, at the origin's height: with origin x = 10 and a
    // range of 5, x lies between 5 and 15. Without data the range is 0 and the result is the
    // origin itself.
    const float range = data == nullptr ? 0.0f : data->ActiveRange;
    Engine::Random& random = Random();
    const float x = random.Range(m_OriginPos.x - range, m_OriginPos.x + range);
    const float z = random.Range(m_OriginPos.z - range, m_OriginPos.z + range);
    return Engine::Vec3(x, m_OriginPos.y, z);
}

bool MonsterBase::HitCollider()
{
    const int buildingLayer = Constant::Layer::BuildingLayer();
    // A negative index can not be used in the shift that builds the layer mask, so without a
    // building layer nothing counts as an obstacle.
    if (buildingLayer < 0)
    {
        return false;
    }
    const Engine::Transform& self = CachedTransform();
    // Lifted slightly so that the ray does not start in the floor the monster stands on and report
    // that as an obstacle.
    const Engine::Vec3 origin = self.Position() + Engine::Math::Up * RayLift;
    return Engine::Physics::Raycast(GetGameObject().GetScene(), origin, self.Forward(), ObstacleRayLength,
                                    1u << buildingLayer);
}

void MonsterBase::TryAttack()
{
    const AbsMonsterData* data = GetMonsterData();
    if (data == nullptr)
    {
        return;
    }
    // Time is added only while Patrol calls this, that is with the player in attack range; time
    // spent chasing or patrolling does not count towards the cooldown.
    m_Timer += Time().DeltaTime();
    if (m_Timer <= m_AttackCd)
    {
        return;
    }
    OnTryAttack();
    // The old cooldown is subtracted before a new one is drawn, and the excess is carried over: a
    // timer of 2.03 against a cooldown of 2 leaves 0.03 for the next attack.
    m_Timer -= m_AttackCd;
    m_AttackCd = Random().Range(0.5f, data->AttackCd);
    // Aircraft fire directly. A ground monster only starts its attack clip here, and the events in
    // that clip decide when the strike lands or the shot leaves.
    if (IsAircraft())
    {
        Shoot();
        return;
    }
    // If the attack is still playing, no trigger is set, so none stays queued to repeat it; the
    // cooldown has been spent all the same.
    if (!IsInActionState(AttackState))
    {
        SetTrigger(AttackState);
    }
}

void MonsterBase::SetSpeed()
{
    if (IsAircraft())
    {
        return;
    }
    const AbsMonsterData* data = GetMonsterData();
    if (data == nullptr)
    {
        return;
    }
    // One speed drives the agent's movement, turning and acceleration as well as the animator's
    // playback, so that the steps keep matching the ground covered.
    const float speed = data->MoveSpeed();
    if (Engine::NavMeshAgent* agent = m_Nma.Get())
    {
        agent->SetSpeed(AIUtility::CalculateMoveSpeed(speed));
        agent->SetAngularSpeed(AIUtility::CalculateRotateSpeed(speed));
        agent->SetAcceleration(AIUtility::CalculateAcceleration(speed));
    }
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetSpeed(AIUtility::CalculateAnimatorSpeed(speed));
    }
}

void MonsterBase::AttackPlayer()
{
    // The distance is not checked again here: the blow goes to the player Patrol last found, or is
    // passed on with null if that object is gone.
    AIUtility::MonsterHitPlayer(this, m_PlayerEntity.Get());
}

// ---------------------------------------------------------------------------------------------
// Shooting

bool MonsterBase::CanShoot()
{
    const DREntity* row = DataTableUtility::GetData<DREntity>(GameEntry::DataTable(), BulletTypeId);
    if (row == nullptr)
    {
        if (!m_WarnedNoBullets)
        {
            m_WarnedNoBullets = true;
            Engine::Log::Warning("Can not load entity id '{0}' from data table; monster shots are skipped.",
                                 BulletTypeId);
        }
        return false;
    }
    const Framework::ResourceManager* resources = GameEntry::Resource();
    // The asset is looked up once per show and the answer reused for later shots. Without a
    // resource manager this test is skipped and the table row alone decides.
    if (resources != nullptr && !m_BulletAssetPresent)
    {
        m_BulletAssetPresent = resources->HasAsset(row->AssetPath());
    }
    if (resources != nullptr && !*m_BulletAssetPresent)
    {
        if (!m_WarnedNoBullets)
        {
            m_WarnedNoBullets = true;
            Engine::Log::Warning("The monster bullet asset '{0}' is missing; monster shots are skipped.",
                                 row->AssetName());
        }
        return false;
    }
    return true;
}

std::shared_ptr<BulletData> MonsterBase::NextShotData(int entityId)
{
    for (const std::shared_ptr<BulletData>& data : m_ShotData)
    {
        // A count of 1 means that only this list still holds the data, so no bullet is using it.
        // The list therefore grows to the largest number of shots held at once: with three in
        // flight a fourth adds an entry, and once one is released its entry serves the next shot.
        // The count is reliable only while the pointers are shared within one thread.
        if (data.use_count() == 1)
        {
            *data = BulletData(entityId, BulletTypeId);
            return data;
        }
    }
    return m_ShotData.emplace_back(std::make_shared<BulletData>(entityId, BulletTypeId));
}

void MonsterBase::Shoot()
{
    // The weapon points are tested first, so a monster without any does no table lookup and logs
    // no warning about bullets.
    if (m_WeaponPoints.empty() || !CanShoot())
    {
        return;
    }
    Framework::EntityManager& entities = GameEntry::Entity();
    for (const Engine::Ref<Engine::Transform>& weaponPoint : m_WeaponPoints)
    {
        const Engine::Transform* muzzle = weaponPoint.Get();
        if (muzzle == nullptr)
        {
            continue;
        }
        // Every muzzle fires its own bullet with a fresh serial id, because each is a separate
        // entity; a monster with two weapon points shows two bullets and plays the sound twice.
        BulletExtension::FireMonsterBullet(*this, EntityExtension::GenerateSerialId(entities), *muzzle);
        SoundExtension::PlaySoundWav(GameEntry::Sound(), ShotSoundId);
    }
}

// ---------------------------------------------------------------------------------------------
// Health and damage

ImpactData MonsterBase::GetImpactData() const
{
    const AbsMonsterData* data = GetMonsterData();
    if (data == nullptr)
    {
        // Without data the monster has no camp and all its combat values are zero, so callers
        // still get a usable value.
        return ImpactData(CampType::Unknown, 0, 0, 0);
    }
    return ImpactData(data->Camp(), data->HP(), data->AttackPower, data->Defense);
}

void MonsterBase::SendHpChangeEnvent()
{
    const AbsMonsterData* data = GetMonsterData();
    if (data == nullptr)
    {
        return;
    }
    // Formatted into a local buffer so that a hit allocates nothing once the pooled event's text
    // has its size.
    std::array<char, 32> text{};
    // Writes at most the buffer's size and adds no terminator, so the length comes from the
    // returned end pointer: "80/100" gives a view of 6 characters.
    const auto end = fmt::format_to_n(text.data(), text.size(), "{0}/{1}", data->HP(), data->MaxHP()).out;
    auto* e = Framework::ReferencePool::Acquire<MonsterInfoChangeEventArgs>();
    e->Fill(data->Name, data->HPRatio(),
            std::string_view(text.data(), static_cast<std::size_t>(end - text.data())), data->HeadName);
    GameEntry::Event().Fire(this, e);
}

void MonsterBase::OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation)
{
    TargetableObject::OnApplyDamage(attacker, damageHp, isPlayAnimation);
    AbsMonsterData* data = GetMonsterData();
    if (data == nullptr)
    {
        return;
    }
    // Read before the health changes, because the death test below needs the state from before
    // this blow: a hit on a monster already dead gives true here and does not run OnDead again.
    const bool wasDead = IsDead();
    data->SetHP(Engine::SaturatingInt::Subtract(data->HP(), damageHp));
    // Sent after the new health is stored and before any death handling, so the event carries the
    // value left by this blow.
    SendHpChangeEnvent();

    if (isPlayAnimation && !IsAircraft())
    {
        // Drawn before the states are checked, so every animated hit on a ground monster advances
        // the random sequence, even when no reaction follows.
        const int reaction = Random().Range(1, 3);
        bool reacting = false;
        for (std::string_view state : NoReactionStates)
        {
            reacting = reacting || IsInActionState(state);
        }
        if (!reacting)
        {
            SetTrigger(reaction == 1 ? "Attacked1" : "Attacked2");
        }
    }

    // Only the blow that empties the health kills: a second death would count the kill twice.
    if (IsDead() && !wasDead)
    {
        OnDead(attacker);
    }
}

void MonsterBase::ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force)
{
    // The damage is applied first, so a fatal blow has already gone through OnDead when its spark
    // is shown. The spark's height scales with the capsule; without a capsule it appears at the
    // monster's position.
    TargetableObject::ApplyDamage(attacker, damageHp, forceType, force);
    const Engine::CapsuleCollider* capsule = m_Capsule.Get();
    const float height = capsule == nullptr ? 0.0f : capsule->Height();
    AIUtility::ShowHitEffect(CachedTransform().Position() + Engine::Math::Up * (HitSparkHeight * height),
                             m_HitEffectData);
}

void MonsterBase::OnDead(Entity* attacker)
{
    if (!IsAircraft())
    {
        // A monster already in the knock-down's dying state keeps that animation instead of
        // starting a second death.
        if (!IsInActionState("KnockDown_End_Die"))
        {
            SetTrigger("Die");
        }
        if (Engine::NavMeshAgent* agent = m_Nma.Get())
        {
            // Ends the steering for good in this life: the agent stops moving the body, and Patrol
            // returns early.
            agent->SetEnabled(false);
        }
    }
    SoundExtension::PlaySoundMp3(GameEntry::Sound(), DeathSoundId);
    if (MonsterMap* marker = m_MonsterMap.Get())
    {
        marker->Reset();
    }
    SetActiveInMap(false);
    TargetableObject::OnDead(attacker);
}

void MonsterBase::ForceBack(float force, const Engine::Vec3& center, float radius)
{
    if (Engine::Rigidbody* body = m_Rigidbody.Get())
    {
        body->AddExplosionForce(force, center, radius);
    }
}

// ---------------------------------------------------------------------------------------------
// Knock-down and physics

Engine::Routine MonsterBase::KnockDownSequence(float force)
{
    if (m_Nma.Get() == nullptr)
    {
        co_return;
    }
    // The agent would fight the velocities set below for control of the body, and while it is off
    // Patrol can not start a chase or an attack either.
    m_Nma->SetEnabled(false);
    SetTrigger("KnockDown_Up");
    {
        const Engine::Transform& self = CachedTransform();
        // Throws the monster backwards and up at equal speed. Facing +z with a force of 3, the
        // velocity is (0, 6, -6); the direction is not normalised, so the total speed is higher
        // than 6.
        SetVelocity((-self.Forward() + self.Up()) * (force * 2.0f));
    }
    // SetVelocity only stores the value, so a fixed step has to pass before the body moves.
    // Without the wait, the loop below could read a resting body on the ground and end the rise at
    // once.
    co_await Engine::WaitForFixedUpdate{};

    if (m_Rigidbody)
    {
        // Rising. A body that does not move at all has risen once it stands on the ground, so a
        // blow without force does not leave it waiting for ever.
        for (;;)
        {
            // The body is looked up again after every wait, since it may be gone by then; a
            // missing body reads as not moving.
            const float vy = m_Rigidbody ? m_Rigidbody->Velocity().y : 0.0f;
            if (vy < 0.0f || (vy == 0.0f && IsGrounded()))
            {
                break;
            }
            co_await Engine::WaitForFixedUpdate{};
        }

        SetTrigger("KnockDown_Down");
        while (!IsGrounded())
        {
            co_await Engine::WaitForFixedUpdate{};
        }
    }

    SetTrigger("KnockDown_End");
    if (m_Rigidbody)
    {
        // The horizontal speed at touchdown is kept as the start of a slide that fades to zero,
        // while the vertical speed is read afresh each step so that falling continues.
        const Engine::Vec3 landing = m_Rigidbody->Velocity();
        const float gravity = GetGameObject().GetScene().Gravity().y;
        float t = 0.0f;
        while (t < 1.0f)
        {
            const float step = Time().FixedDeltaTime();
            const float vy = m_Rigidbody ? m_Rigidbody->Velocity().y : 0.0f;
            SetVelocity(Engine::Math::Lerp(Engine::Vec3(landing.x, vy + gravity * step, landing.z),
                                           Engine::Vec3(0.0f, vy, 0.0f), t));
            // Twice the step makes the slide last half a second: with fixed steps of 0.02 s, t
            // grows by 0.04 and reaches 1 after about 25 steps. At t = 0.5, a landing speed of 4
            // along x has dropped to 2.
            t += step * 2.0f;
            co_await Engine::WaitForFixedUpdate{};
        }
    }

    const AbsMonsterData* data = GetMonsterData();
    // Death is checked only after the slide, so a fatal knock-down still plays its fall and then
    // ends here, with the agent left disabled.
    if (data == nullptr || IsDead())
    {
        SetTrigger("KnockDie");
        co_return;
    }
    // The monster lies still for one second and then has half a second to stand up; the agent
    // comes back only after both, so it does not glide away while rising.
    co_await Engine::WaitForSeconds{1.0f};
    SetTrigger("StandUp");
    co_await Engine::WaitForSeconds{0.5f};
    if (Engine::NavMeshAgent* agent = m_Nma.Get())
    {
        agent->SetEnabled(true);
    }
}

void MonsterBase::SetVelocity(const Engine::Vec3& velocity)
{
    // Only the latest value is kept: of several calls before the next fixed step, the last one
    // takes effect.
    m_FixedVelocity = velocity;
    m_UpdateVelocity = true;
}

void MonsterBase::FixedUpdate()
{
    TargetableObject::FixedUpdate();
    OnFixedUpdate();
}

void MonsterBase::OnFixedUpdate()
{
    if (!m_UpdateVelocity)
    {
        return;
    }
    if (Engine::Rigidbody* body = m_Rigidbody.Get())
    {
        body->SetVelocity(m_FixedVelocity);
    }
    // Each stored velocity is written once; after that, gravity and collisions shape the movement
    // until SetVelocity is called again.
    m_UpdateVelocity = false;
}

bool MonsterBase::IsGrounded() const
{
    const Engine::CapsuleCollider* capsule = m_Capsule.Get();
    const int buildingLayer = Constant::Layer::BuildingLayer();
    if (capsule == nullptr || buildingLayer < 0)
    {
        return false;
    }
    const Engine::Bounds bounds = capsule->WorldBounds();
    const Engine::Vec3 centre = bounds.Center();
    const float halfHeight = bounds.Extents().y;
    const float radius = capsule->Radius();
    // The lower sphere is set so that it reaches GroundProbe below the feet. With the centre at y
    // = 1, a half height of 1 and a radius of 0.5, its centre is at 0.45 and its lowest point at
    // -0.05, so ground just under the monster counts as touched.
    const Engine::Vec3 bottom(centre.x, centre.y - halfHeight + radius - GroundProbe, centre.z);
    return Engine::Physics::CheckCapsule(GetGameObject().GetScene(), centre, bottom, radius,
                                         1u << buildingLayer);
}

// ---------------------------------------------------------------------------------------------
// Animator shorthands

void MonsterBase::SetTrigger(std::string_view name)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(name);
    }
}

void MonsterBase::SetMoveSpeed(float value)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetFloat(MoveSpeedParameter, value);
    }
}

bool MonsterBase::IsInActionState(std::string_view stateName) const
{
    const Engine::Animator* animator = m_Animator.Get();
    // Only the action layer is examined. Without an animator the answer is false, so callers go on
    // to SetTrigger, which then does nothing.
    return animator != nullptr && animator->IsInState(ActionLayer, stateName);
}
} // namespace Quorvane
