#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/entities/TargetableObject.h"
#include "game/entry/Enums.h"
#include "game/hostservices/IRewardPlayer.h"

#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class CharacterController;
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class TouchButton;
class TouchJoystick;
} // namespace Engine

namespace Framework
{
class EventManager;
class GameEventArgs;
} // namespace Framework

namespace Quorvane
{
class GameSuccessEventArgs;
class PlayerAttack1EventArgs;
class PlayerAttack2EventArgs;
class PlayerDownEventArgs;
class PlayerFlyEventArgs;
class PlayerJumpEventArgs;
class PlayerSkill1EventArgs;
class PlayerSkill2EventArgs;
class PlayerSkill3EventArgs;
class PlayerUpEventArgs;
class RestartGameEventArgs;
class PlayerData;
class PlayerEngine;
class WeaponPoint;

// The logic of the player's fighter, shown in the group "Player" by the level game, the survival game
// and the wardrobe; owned with its instance by the entity manager and reused from the pool, so all of
// its per-show state is reset in OnShow.
//
// Motion is the touch-control kit's: its joystick ("Joystick") turns and drives the character
// controller on the root (the root carries the tag "Player" the controls look for), its jump button
// ("JumpBtn") launches the fighter and pulls it down while airborne. The fighter only tells the kit how
// fast to go and how hard to pull (0 hovers in the flying form 2, 10 otherwise), moves itself in the up
// and down steps of flight, and drives the model's animation: layer 1 holds the combat states, layer 2
// the ground and flight states. Its asset: the root with the controller, the model "Model" (animator,
// PlayerAnimation), the aircraft rings "FlyRing/Body" and "FlyRing2/Body" (animators,
// PlayerAircraftAnimation), the skill effects "Effects/Skill1" and "Effects/Skill2", a shadow marker,
// and the marker components PlayerBody, PlayerEngine, WeaponPoint, WeaponEffectPoint and ParticleScale
// (the weapon effect).
//
// Motion states: walking (IsJump and IsFly clear) -> jumping (IsJump) on the jump event; the third
// grounded frame after a jump began ends it (and the flight, if the fighter took off during it).
// A fly event toggles aircraft form FlyIndex 1 (fast, on the ground) or 2 (hovering); StartDeform /
// EndDeform (called by the transformation clips) freeze the per-frame logic meanwhile.
//
// Handlers, subscribed near the end of OnShow in this order for the length of the show:
//   PlayerJumpEventArgs -> OnPlayerJump, PlayerFlyEventArgs -> OnPlayerFly,
//   PlayerAttack1EventArgs -> OnPlayerAttack1, PlayerAttack2EventArgs -> OnPlayerAttack2,
//   PlayerSkill1/2/3EventArgs -> OnPlayerSkill1/2/3, PlayerUpEventArgs -> OnPlayerUp,
//   PlayerDownEventArgs -> OnPlayerDown, GameOverEventArgs -> OnGameOver, GameSuccessEventArgs ->
//   OnGameOver, RestartGameEventArgs -> OnGameRestart, GameSuccessEventArgs -> OnReturnToMenu.
// A death with a revival allowed fires ReLifeOfferEventArgs at once; the HUD puts the offer up.
// Hit-point events after damage, revival and heal go out at once; the one of OnShow and every game
// over are queued to the next frame.
//
// References to scene parts (controls, rings, effects) are weak and read as null once their objects
// are gone; a control that is switched off counts as gone and is looked up again.
class Player : public TargetableObject, public Corvath::IRewardPlayer
{
  public:
    // The jump control's pull on the ground and in the fast form.
    static constexpr float NormalGravity = 10.0f;
    static constexpr std::string_view JoystickName = "Joystick";
    static constexpr std::string_view JumpButtonName = "JumpBtn";
    static constexpr std::string_view WaitToDieRoutineName = "WaitToDie";
    static constexpr int CombatLayer = 1;
    static constexpr int GroundLayer = 2;
    static constexpr float PropertyTooltipSeconds = 5.0f;
    // The aim point published with the fighter's position each frame lies this far ahead along its
    // facing.
    static constexpr float SightDistance = 10.0f;
    static constexpr std::string_view ReLifeTips = "再给我一次<color=cyan>机会</color>！";
    static constexpr std::string_view ReLifeSureText = "原地复活";

    // The fighter registered by its last show, for the advert rewards (ReLife, HpBuff) that the host
    // message receiver grants; null while that fighter is hidden or after it is destroyed.
    static Player* Current();

    PlayerData* GetPlayerData() const { return m_PlayerData.Get(); }
    Engine::CharacterController* GetCharacterController() const { return m_CharacterController.Get(); }
    bool IsDeforming() const { return m_IsDeforming; }
    bool IsFly() const { return m_IsFly; }
    bool IsJump() const { return m_IsJump; }
    int CheckJumpCount() const { return m_CheckJumpCount; }
    // 0 before the first fly event of the show, then the form chosen last (1 fast, 2 flying).
    int FlyIndex() const { return m_FlyIndex; }
    StagePropertyType GetStagePropertyType() const { return m_StagePropertyType; }
    Engine::Animator* GetAnimator() const { return m_Animator.Get(); }
    // The ring of the form chosen last (ring 1 until the first fly event of the instance).
    Engine::Animator* PlayerAircraftBody() const { return m_PlayerAircraftBody.Get(); }
    Engine::Animator* PlayerAircraftBody2() const { return m_PlayerAircraftBody2.Get(); }
    Engine::GameObject* WeaponEffect() const { return m_WeaponEffect.Get(); }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Skill1ParticleSystems() const
    {
        return m_Skill1ParticleSystems;
    }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& Skill2ParticleSystems() const
    {
        return m_Skill2ParticleSystems;
    }
    const std::vector<Engine::Ref<WeaponPoint>>& WeaponPoints() const { return m_WeaponPoint; }
    const std::vector<Engine::Ref<PlayerEngine>>& PlayerEngines() const { return m_PlayerEngine; }
    // One per active PlayerBody part, in the order found at show; the wardrobe retextures them.
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& BodyMeshRenderers() const
    {
        return m_BodyMeshRenderers;
    }

    // Whether something on the "Building" layer lies under the controller: a capsule of the controller's
    // radius from the middle of its bounds down to 0.1 below their bottom.
    bool IsGrounded() const;
    // An attack or skill state plays on layer 1: the joystick turns the fighter but does not advance it.
    bool IsCantMove() const;
    // No "Punch3", "Skill1" or "Skill2" on layer 1.
    bool IsCanSkill() const;
    // IsCanSkill and layer 1 is not blending.
    bool IsCanAttack() const;

    // "Base" when layer 2 rests in "Down".
    void ChangeGroundState();
    // "Hide2" on ring 2 for form 2, "Hide" on the current ring for form 1.
    void HidePlayerAircraft();
    // Index 2: ring 2; index 1: the current ring; anything else: nothing.
    void PlayAircraftAnimation(std::string_view stateName, int index);
    // Only in form 2: every PlayerEngine object on or off.
    void EnabledPlayerEngine(bool enable);
    // For the transformation clips: the model's renderers back on (engines off) / off (engines on).
    void ShowBody();
    void HideBody();
    void ShowBodyInternal(bool isShow);
    void EnabledWeaponEffect(bool enable);
    // For the transformation clips: the per-frame logic pauses between them and the pull is 0.
    void StartDeform() { m_IsDeforming = true; }
    void EndDeform() { m_IsDeforming = false; }
    // Looks the jump control up when none is known, then sets its pull.
    void GetAndSetJumpGravity(float gravity);
    // PlayerJumpToGroundEventArgs at once (true: left the ground, false: back on it).
    void SendIsGroundEvent(bool jump);
    // PlayerFlyingToGroundEventArgs at once with the form chosen last.
    void SendFlyingToGroundEvent(bool fly);

    // "SteelAttack" on the current ring.
    virtual void Shoot();
    // An area blow without force.
    void AttackedEnemy(float distance, float attackedRadius);
    // Plays (true) or stops (false) every particle effect of the skill.
    void ShowSkill1Effect(bool isShow);
    void ShowSkill2Effect(bool isShow);

    // True while the last pickup was IgnoreDefense.
    bool IsIgnoreDefense() const override;
    ImpactData GetImpactData() const override;
    // Takes the hit points (a dead fighter's count restarts from 0), reports them at once and, at 0 or
    // below, offers a revival when the channel allows one or ends the run (WaitToDie) otherwise.
    void OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation) override;
    // "Die" and the death sound.
    void OnDead(Entity* attacker) override;

    // The advert reward "Setting.ReLife": full health and "ReLife".
    void ReLife() override;
    // The advert reward "Setting.HpBuff": full health, or twice the maximum when already full.
    void HpBuff() override;
    // A pickup: remembered as the last one, applied (defence or attack x3, or the slow-down event),
    // announced for 5 s and chimed (sound 14).
    void AddProperty(StagePropertyType stageProperty);
    // PlayerHpChangeEventArgs, queued.
    void FirePlayerHpChangeEvent();

    // Water (an object on the "WaterPool" layer) ends the run.
    void OnTriggerEnter(Engine::Collider& other) override;

  protected:
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    void InitAnimatorInfo();
    void CollectPresentationParts();
    void SubscribeHandlers(Framework::EventManager& events);
    // The known controls, while they are on; a control that went off is forgotten.
    Engine::TouchJoystick* Joystick();
    Engine::TouchButton* JumpButton();
    void SetJumpGravity(float gravity);
    void SetMoveSpeedValue();
    void InternalClampPlayerPos(bool isUp);
    void SettleController();
    void SetTrigger(std::string_view name);
    bool IsInState(int layer, std::string_view stateName) const;
    bool IsInTransition(int layer) const;
    Engine::Animator* FindRingAnimator(std::string_view path) const;
    Engine::GameObject* ModelObject() const;
    void FireHpChange(bool immediately);
    void FireGameOver();
    Engine::Routine WaitToDie();

    void OnPlayerJump(Engine::Object* sender, const PlayerJumpEventArgs& e);
    void OnPlayerFly(Engine::Object* sender, const PlayerFlyEventArgs& e);
    void OnPlayerAttack1(Engine::Object* sender, const PlayerAttack1EventArgs& e);
    void OnPlayerAttack2(Engine::Object* sender, const PlayerAttack2EventArgs& e);
    void OnPlayerSkill1(Engine::Object* sender, const PlayerSkill1EventArgs& e);
    void OnPlayerSkill2(Engine::Object* sender, const PlayerSkill2EventArgs& e);
    void OnPlayerSkill3(Engine::Object* sender, const PlayerSkill3EventArgs& e);
    void OnPlayerUp(Engine::Object* sender, const PlayerUpEventArgs& e);
    void OnPlayerDown(Engine::Object* sender, const PlayerDownEventArgs& e);
    void OnGameOver(Engine::Object* sender, const Framework::GameEventArgs& e);
    void OnGameRestart(Engine::Object* sender, const RestartGameEventArgs& e);
    void OnReturnToMenu(Engine::Object* sender, const GameSuccessEventArgs& e);

    static inline Engine::Ref<Player> s_Current;

    Engine::Ref<PlayerData> m_PlayerData;
    Engine::Ref<Engine::CharacterController> m_CharacterController;
    bool m_IsDeforming = false;
    bool m_IsFly = false;
    bool m_IsJump = false;
    bool m_IsGetJoystic = false;
    Engine::Ref<Engine::TouchButton> m_JumpBtn;
    Engine::Ref<Engine::TouchJoystick> m_Joystick;
    int m_CheckJumpCount = 0;
    StagePropertyType m_StagePropertyType = StagePropertyType::None;
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Animator> m_PlayerAircraftBody;
    Engine::Ref<Engine::Animator> m_PlayerAircraftBody2;
    bool m_RingsFetched = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_Skill1ParticleSystems;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_Skill2ParticleSystems;
    Engine::Ref<Engine::GameObject> m_WeaponEffect;
    std::vector<Engine::Ref<WeaponPoint>> m_WeaponPoint;
    std::vector<Engine::Ref<PlayerEngine>> m_PlayerEngine;
    int m_FlyIndex = 0;
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_BodyMeshRenderers;
    // Kept to reuse their storage when the model's renderers are switched.
    std::vector<Engine::Renderer*> m_RendererScratch;
};
} // namespace Quorvane
