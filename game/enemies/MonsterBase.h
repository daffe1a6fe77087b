#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AbsMonsterAnimation.h"
#include "game/enemies/AbsMonsterData.h"
#include "game/entities/TargetableObject.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class CapsuleCollider;
class NavMeshAgent;
class Renderer;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Framework
{
class EventManager;
class GameEventArgs;
} // namespace Framework

namespace Quorvane
{
class GameOverEventArgs;
class GameSuccessEventArgs;
class MonsterMap;
class PlayerSlowDownEventArgs;
class RestartGameEventArgs;
class WeaponPoint;

// The logic base of every enemy: the ground monster (Monster) and the
// boss. On top of TargetableObject (health, camera shake, death routine) it walks the nav mesh
// around its spawn point, turns on the player in view, runs at it and strikes within reach, is
// thrown and knocked down by heavy blows, reports its health to the HUD and carries its minimap
// marker. Owned with its instance by the entity manager and reused from the "Monster" pool.
//
// The entity's object tree: a CapsuleCollider and a Rigidbody on the root (a NavMeshAgent is added
// when missing), an Animator somewhere below with the monster parameters and, on layer 1, the action
// states ("Attack1", "Attacked1/2", "KnockDown_Up/Down/End", "StandUp", "Die",
// "KnockDown_End_Die"), WeaponPoint markers where bullets leave, and the child
// "MonsterMap" with the minimap marker.
//
// Per show: OnShow places it (spawn points), subscribes to game over, success, restart (all three
// hide it) and the slow-down pickup, puts the tree on the "Monster" layer and the marker on "Map",
// sizes the agent to the capsule and starts wandering; OnHide resets the marker and unsubscribes the
// same four handlers. Every frame OnUpdate runs Patrol; every physics step FixedUpdate hands a
// waiting knock-down velocity to the body. The attack timer alone survives from one show to the next.
//
// The player is found through the data node "PlayerId" (retried each frame until it is shown) and
// held weakly; a hidden player counts as gone. Main thread only.
class BulletData;
class EffectData;

class MonsterBase : public TargetableObject
{
  public:
    // Length of the obstacle ray ahead of a walking monster; a building closer than this makes it
    // pick a new wander point. Template field "obstacleRayLength".
    static constexpr float DefaultObstacleRayLength = 2.0f;
    static constexpr int DeathSoundId = 12;
    static constexpr int ShotSoundId = 13;
    static constexpr int BulletTypeId = 25;
    static constexpr float BulletSurvivalTime = 3.0f;
    static constexpr float MarkerMaxDistance = 30.0f;
    static constexpr float HitSparkHeight = 0.8f; // of the capsule's height
    static constexpr std::string_view MonsterMapName = "MonsterMap";

    float ObstacleRayLength = DefaultObstacleRayLength;

    // Sky monsters answer true.
    virtual bool IsAircraft() const { return false; }
    virtual AbsMonsterData* GetMonsterData() const { return m_MonsterData.Get(); }
    virtual void SetMonsterData(AbsMonsterData* data) { m_MonsterData = data; }

    // The per-frame behaviour: chase and strike the player in view, or wander.
    virtual void Patrol();
    // Wandering: back to the spawn point the frame the player leaves the view, then random points.
    virtual void ReturnToPatrol();
    // When an attack is due, before the next pause is drawn; nothing here (bosses use it).
    virtual void OnTryAttack() {}
    // Fires MonsterInfoChangeEventArgs (queued): name, HP ratio, "HP/MaxHP" and portrait.
    virtual void SendHpChangeEnvent();
    // Handler of PlayerSlowDownEventArgs; nothing here (bosses slow down).
    virtual void OnSlowDownStageProperty(Engine::Object* sender, const PlayerSlowDownEventArgs& e);
    // One bullet from every weapon point (BulletExtension::FireMonsterBullet), each with its shot
    // sound. Nothing without weapon points; skipped with one warning per show while the bullet has
    // no entity row BulletTypeId or no asset.
    virtual void Shoot();
    // The record of a new shot. One no bullet holds any more is reused, so a monster firing all
    // fight builds none after its first volleys.
    std::shared_ptr<BulletData> NextShotData(int entityId);
    // A building within ObstacleRayLength straight ahead (a ray just above the feet).
    virtual bool HitCollider();

    // Counts the frame time towards the next attack and strikes when the pause has run out.
    void TryAttack();
    // A random point of the wander square around the spawn point, at its height (both bounds in).
    Engine::Vec3 GetRandomPos();
    // Agent speed s/10, angular speed s*12, acceleration s*0.8 and animation speed s/10 for the
    // data's move speed s; nothing for sky monsters.
    void SetSpeed();
    // The combat rules' monster blow on the player (nothing without a player).
    void AttackPlayer();
    void Attack() { AttackPlayer(); }
    // Whether the capsule stands on something of the "Building" layer.
    bool IsGrounded() const;
    // The velocity the body gets at the next physics step.
    void SetVelocity(const Engine::Vec3& velocity);

    // The player's root transform, looked up until found; null while there is no player.
    Engine::Transform* PlayerTransform();
    TargetableObject* PlayerEntity() const { return m_PlayerEntity.Get(); }

    bool IsInBattleState() const { return m_IsInBattleState; }
    const Engine::Vec3& OriginPos() const { return m_OriginPos; }
    const Engine::Vec3& NextPos() const { return m_NextPos; }
    float AttackTimer() const { return m_Timer; }
    float CurrentAttackCd() const { return m_AttackCd; }
    Engine::NavMeshAgent* Agent() const { return m_Nma.Get(); }
    Engine::Rigidbody* Body() const { return m_Rigidbody.Get(); }
    Engine::CapsuleCollider* Capsule() const { return m_Capsule.Get(); }
    Engine::Animator* MonsterAnimator() const { return m_Animator.Get(); }
    MonsterMap* GetMonsterMap() const { return m_MonsterMap.Get(); }
    // The muzzles found at the last show, in tree order.
    const std::vector<Engine::Ref<Engine::Transform>>& WeaponPoints() const { return m_WeaponPoints; }

    ImpactData GetImpactData() const override;
    // Takes the hit points off (HP may go below 0), reports them, plays a hit reaction when asked
    // and not a sky monster, and dies on the blow that empties the health.
    void OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation) override;
    // The base damage, then a hit spark at 0.8 of the capsule's height.
    void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force) override;
    // "Die" (unless already in "KnockDown_End_Die"), agent off, death sound, marker off the minimap,
    // then the base death routine.
    void OnDead(Entity* attacker) override;
    void ForceBack(float force, const Engine::Vec3& center, float radius) override;

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  protected:
    // The show steps in order: base show, data, placement, subscriptions, marker on, layers,
    // renderers on, AI parts. Show data that is not an AbsMonsterData is logged and leaves the
    // monster inert (no patrol, no damage).
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void FixedUpdate() override;
    // Thrown back and up, falls, lands, slides to a stop over about half a second; then lies dead
    // ("KnockDie", the agent stays off) or stands up after 1 s and walks again 0.5 s later. All
    // velocity changes go through SetVelocity, so they land on physics steps.
    Engine::Routine KnockDownSequence(float force) override;

    // The first animator on the root or below becomes the monster's; its object gets a T (added when
    // missing) that forwards the clip events to this monster.
    template <typename T> void InitAnimatorInfo()
    {
        m_Animator = GetGameObject().GetComponentInChildren<Engine::Animator>();
        if (Engine::Animator* animator = m_Animator.Get())
        {
            animator->GetGameObject().template GetOrAddComponent<T>().SetMonster(this);
        }
    }

    // For kinds that move without the nav mesh (sky monsters).
    void SetOriginPos(const Engine::Vec3& position) { m_OriginPos = position; }
    void SetNextPos(const Engine::Vec3& position) { m_NextPos = position; }
    void SetInBattleState(bool inBattle) { m_IsInBattleState = inBattle; }

    void ResetRendererState();
    void SetActiveInMap(bool isActive);
    void InitLayerInfo();
    void InitAiInfo();
    void OnFixedUpdate();
    void RegisterGameEvent();
    void OnGameOver(Engine::Object* sender, const GameOverEventArgs& e);
    void OnReturnToMenu(Engine::Object* sender, const GameSuccessEventArgs& e);
    void OnGameRestart(Engine::Object* sender, const RestartGameEventArgs& e);

    // Animator shorthands; nothing without an animator.
    void SetTrigger(std::string_view name);
    void SetMoveSpeed(float value);
    bool IsInActionState(std::string_view stateName) const;

  private:
    Engine::GameObject* FindMonsterMapObject();
    void CollectWeaponPoints();
    bool CanShoot();
    void SetDestination(const Engine::Vec3& point);

    Engine::Ref<AbsMonsterData> m_MonsterData;
    Engine::Vec3 m_OriginPos{0.0f};
    Engine::Ref<Engine::Transform> m_PlayerTransform;
    Engine::Ref<TargetableObject> m_PlayerEntity;
    bool m_IsInBattleState = false;
    Engine::Ref<Engine::NavMeshAgent> m_Nma;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Ref<Engine::CapsuleCollider> m_Capsule;
    Engine::Ref<Engine::Animator> m_Animator;
    float m_Timer = 0.0f;
    float m_AttackCd = 0.0f;
    Engine::Vec3 m_NextPos{0.0f};
    Engine::Vec3 m_FixedVelocity{0.0f};
    bool m_UpdateVelocity = false;
    bool m_WarnedNoBullets = false; // once per show
    // Whether the bullet's asset is there, looked up on the first shot of a show: the lookup
    // builds paths and asks the disk, too much for every shot.
    std::optional<bool> m_BulletAssetPresent;
    std::vector<std::shared_ptr<BulletData>> m_ShotData;
    std::vector<std::shared_ptr<EffectData>> m_HitEffectData;
    std::vector<Engine::Ref<Engine::Transform>> m_WeaponPoints;
    Engine::Ref<Engine::GameObject> m_MonsterMapObject;
    Engine::Ref<MonsterMap> m_MonsterMap;
    // Scratch of the show-time searches, kept for its storage.
    std::vector<WeaponPoint*> m_WeaponPointScratch;
    std::vector<Engine::Renderer*> m_RendererScratch;
};
} // namespace Quorvane
