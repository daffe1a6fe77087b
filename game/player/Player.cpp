/*
 * Runs the fighter from show to hide: it turns control events into animator triggers, movement
 * limits, flight and damage. OnShow finds the parts and subscribes the handlers; these mostly set
 * flags and triggers, and OnUpdate then settles the consequences each tick, such as gravity,
 * joystick speed and landing. m_IsJump, m_IsFly and m_FlyIndex together tell which way of leaving
 * the ground is in force, and several handlers branch on them. Gravity is not applied here but set
 * on the touch jump button. Lethal damage leads either to a revival offer or to the WaitToDie
 * routine, which hides the fighter once it has landed.
 */
#include "game/player/Player.h"

#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchJoystick.h"
#include "engine/kits/ShadowProjector.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/event/EventManager.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/economy/PlatformComponent.h"
#include "game/entities/AIUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/hostservices/AndroidAdHelper.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "game/hud/UiToolTipUtility.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/PlayerAttack1EventArgs.h"
#include "game/modes/PlayerAttack2EventArgs.h"
#include "game/modes/PlayerDownEventArgs.h"
#include "game/modes/PlayerFlyEventArgs.h"
#include "game/modes/PlayerFlyingToGroundEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/PlayerJumpEventArgs.h"
#include "game/modes/PlayerJumpToGroundEventArgs.h"
#include "game/modes/PlayerSkill1EventArgs.h"
#include "game/modes/PlayerSkill2EventArgs.h"
#include "game/modes/PlayerSkill3EventArgs.h"
#include "game/modes/PlayerSlowDownEventArgs.h"
#include "game/modes/PlayerUpEventArgs.h"
#include "game/modes/ReLifeOfferEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/player/ParticleScale.h"
#include "game/player/PlayerAircraftAnimation.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerBody.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerEngine.h"
#include "game/player/WeaponPoint.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

namespace Quorvane
{
namespace
{
constexpr std::string_view ModelPath = "Model";
constexpr std::string_view RingPath = "FlyRing/Body";
constexpr std::string_view Ring2Path = "FlyRing2/Body";
constexpr std::string_view Skill1EffectsPath = "Effects/Skill1";
constexpr std::string_view Skill2EffectsPath = "Effects/Skill2";

constexpr int HurtSound = 3;
constexpr int DeathSound = 4;
constexpr int PickupSound = 14;

// States of the combat layer that pin the fighter in place: while one plays, OnUpdate sets the
// joystick's forward speed to 0.
constexpr std::array<std::string_view, 8> CantMoveStates{"Attack1", "Punch2", "SwordShow1", "SwordShow2",
                                                         "Skill1",  "Skill2", "SwordClose", "Punch3"};
// States of the combat layer during which no new attack, Skill1 or Skill2 may begin. The other
// attack states are absent, so a skill can cut into them.
constexpr std::array<std::string_view, 3> CantSkillStates{"Punch3", "Skill1", "Skill2"};

// The ground test reaches this far below the bottom of the controller.
constexpr float GroundProbe = 0.1f;
// Seconds between touching the ground dead and being hidden.
constexpr float DeathLandingDelay = 0.1f;
const Engine::Vec3 EndOfRunPosition{0.0f, 1.0f, 0.0f};
const Engine::Vec3 ShadowScale{2.0f, 2.0f, 2.0f};

// Fills `out` with references instead of plain pointers, so a part destroyed later reads as null
// and is skipped by its users. The list is emptied first, since a pooled fighter collects its
// parts again on each show.
template <typename T>
void CollectRefs(const Engine::GameObject& root, std::vector<Engine::Ref<T>>& out, bool includeInactive)
{
    out.clear();
    std::vector<T*> found;
    root.GetComponentsInChildren<T>(found, includeInactive);
    for (T* item : found)
    {
        out.emplace_back(item);
    }
}
} // namespace

Player* Player::Current()
{
    // OnHide leaves s_Current as it is, so the Available test is what keeps callers from getting a
    // fighter that can no longer be used.
    Player* player = s_Current.Get();
    return player != nullptr && player->Available() ? player : nullptr;
}

// ---- Show, hide, frame ------------------------------------------------------------------------------

void Player::OnShow(const Engine::UserData& userData)
{
    TargetableObject::OnShow(userData);
    // Revive and health rewards reach the fighter while it is shown.
    Corvath::NativeMsgReceiver::SetPlayer(this);
    Corvath::AndroidAdHelper::SetPlayer(this);

    // May come back null. The methods that need the data test for it, and OnUpdate then does
    // nothing beyond the base update.
    m_PlayerData = userData.As<PlayerData>();
    m_IsGetJoystic = false;
    m_StagePropertyType = StagePropertyType::None;
    // 0 selects neither ring, so hiding or switching aircraft parts does nothing until the first
    // fly event brings an index.
    m_FlyIndex = 0;

    if (const PlayerData* data = m_PlayerData.Get())
    {
        CachedTransform().SetLocalPosition(data->Position());
    }

    Engine::GameObject& root = GetGameObject();
    Engine::CharacterController* controller = root.GetComponent<Engine::CharacterController>();
    if (controller == nullptr)
    {
        // An asset without one gets a controller standing on the root's pivot.
        controller = &root.AddComponent<Engine::CharacterController>();
        controller->SetCenter(Engine::Vec3(0.0f, controller->Height() * 0.5f, 0.0f));
    }
    // WaitToDie switches the controller off on landing, so a pooled fighter that died has to get
    // it back here.
    controller->SetEnabled(true);
    // Stored before the settling move below, which works through this member, as IsGrounded does.
    m_CharacterController = controller;
    SettleController();

    m_IsDeforming = false;
    m_IsFly = false;
    m_IsJump = false;

    InitAnimatorInfo();

    SubscribeHandlers(GameEntry::Event());

    // Queued, not immediate: handlers get the starting health after this method has gone on.
    FirePlayerHpChangeEvent();

    if (auto* shadow = root.GetComponentInChildren<Engine::ShadowProjector>(true))
    {
        Engine::GameObject& marker = shadow->GetGameObject();
        // A negative index is treated as a layer that does not exist, and the marker then keeps
        // its own.
        if (Constant::Layer::ShadowProjectorLayer() >= 0)
        {
            marker.SetLayer(Constant::Layer::ShadowProjectorLayer());
        }
        marker.GetTransform().SetLocalScale(ShadowScale);
    }

    CollectPresentationParts();
    // The button belongs to the touch controls and may still carry the 0 of an earlier flight.
    GetAndSetJumpGravity(NormalGravity);
    // Set last, so Current() does not hand out this fighter before its parts and handlers are in
    // place.
    s_Current = this;
}

void Player::InitAnimatorInfo()
{
    Engine::GameObject* model = ModelObject();
    if (model == nullptr)
    {
        // A reference from an earlier show must not survive; with none, SetTrigger does nothing
        // and the state tests answer false.
        m_Animator.Reset();
        Engine::Log::Warning("The fighter '{0}' has no child '{1}'.", Name(), ModelPath);
        return;
    }
    m_Animator = model->GetComponent<Engine::Animator>();

    PlayerAnimation* animation = model->GetComponent<PlayerAnimation>();
    if (animation != nullptr)
    {
        Engine::Log::Info("找到玩家动画组件");
    }
    else
    {
        animation = &model->AddComponent<PlayerAnimation>();
    }
    // Once per instance: a pooled fighter keeps its rings. An asset that brings its own PlayerAnimation
    // still gets its rings on its first show.
    if (!m_RingsFetched)
    {
        m_RingsFetched = true;
        m_PlayerAircraftBody = FindRingAnimator(RingPath);
        m_PlayerAircraftBody2 = FindRingAnimator(Ring2Path);
        for (Engine::Animator* ring : {m_PlayerAircraftBody.Get(), m_PlayerAircraftBody2.Get()})
        {
            if (ring != nullptr)
            {
                ring->GetGameObject().GetOrAddComponent<PlayerAircraftAnimation>().SetPlayer(this);
            }
        }
        if (!m_PlayerAircraftBody)
        {
            Engine::Log::Warning("翅膀动画为空");
        }
    }
    animation->SetPlayer(this);
}

// Rebuilds the part lists on each show. Effects and engines are searched among inactive children
// too, because they are switched on later; weapon points and bodies count only when active now.
void Player::CollectPresentationParts()
{
    Engine::GameObject& root = GetGameObject();

    m_Skill1ParticleSystems.clear();
    m_Skill2ParticleSystems.clear();
    if (Engine::GameObject* skill1 = root.Find(Skill1EffectsPath))
    {
        CollectRefs(*skill1, m_Skill1ParticleSystems, true);
    }
    if (Engine::GameObject* skill2 = root.Find(Skill2EffectsPath))
    {
        CollectRefs(*skill2, m_Skill2ParticleSystems, true);
    }

    // Found whether or not it is on now, since a pooled instance may come back with it off.
    ParticleScale* weaponEffect = root.GetComponentInChildren<ParticleScale>(true);
    m_WeaponEffect = weaponEffect != nullptr ? &weaponEffect->GetGameObject() : nullptr;

    CollectRefs(root, m_PlayerEngine, true);
    CollectRefs(root, m_WeaponPoint, false);

    m_BodyMeshRenderers.clear();
    std::vector<PlayerBody*> bodies;
    root.GetComponentsInChildren<PlayerBody>(bodies, false);
    for (PlayerBody* body : bodies)
    {
        // A body part without a MeshRenderer of its own is left out.
        if (auto* renderer = body->GetGameObject().GetComponent<Engine::MeshRenderer>())
        {
            m_BodyMeshRenderers.emplace_back(renderer);
        }
    }
}

void Player::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    // Done first, while the button can still be reached through this fighter: hidden in
    // mid-flight, it would otherwise leave the shared button at gravity 0.
    GetAndSetJumpGravity(NormalGravity);
    // Makes the next show look up the joystick afresh and give it that fighter's speeds.
    m_IsGetJoystic = false;
    m_PlayerData.Reset();
    m_CharacterController.Reset();
    Corvath::NativeMsgReceiver::RemovePlayer(this);
    TargetableObject::OnHide(isShutdown, userData);
}

void Player::SubscribeHandlers(Framework::EventManager& events)
{
    Framework::EventSubscriptions& on = Subscriptions();
    on.Bind<&Player::OnPlayerJump>(events, this);
    on.Bind<&Player::OnPlayerFly>(events, this);
    on.Bind<&Player::OnPlayerAttack1>(events, this);
    on.Bind<&Player::OnPlayerAttack2>(events, this);
    on.Bind<&Player::OnPlayerSkill1>(events, this);
    on.Bind<&Player::OnPlayerSkill2>(events, this);
    on.Bind<&Player::OnPlayerSkill3>(events, this);
    on.Bind<&Player::OnPlayerUp>(events, this);
    on.Bind<&Player::OnPlayerDown>(events, this);
    // The two endings share one handler that takes the base argument type, so the event has to be
    // named here; the other bindings get it from the handler's parameter. A success is bound
    // twice, to OnGameOver and to OnReturnToMenu, and so both moves and hides the fighter.
    on.Bind<GameOverEventArgs, &Player::OnGameOver>(events, this);
    on.Bind<GameSuccessEventArgs, &Player::OnGameOver>(events, this);
    on.Bind<&Player::OnGameRestart>(events, this);
    on.Bind<&Player::OnReturnToMenu>(events, this);
}

void Player::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    TargetableObject::OnUpdate(elapseSeconds, realElapseSeconds);
    const PlayerData* data = m_PlayerData.Get();
    if (data == nullptr)
    {
        return;
    }

    // While deforming, the pull is held at 0 and all the steps below are skipped, including the
    // landing checks and the published position.
    if (m_IsDeforming)
    {
        if (JumpButton() != nullptr)
        {
            SetJumpGravity(0.0f);
        }
        return;
    }

    const Engine::Transform& root = CachedTransform();
    // Published on each tick so that other code can ask BornPointUtility for the fighter's place
    // and the point SightDistance ahead of it.
    BornPointUtility::SetPlayerPosition(root.Position());
    BornPointUtility::SetSightPoint(root.Position() +
                                    Engine::Math::Normalize(root.Forward()) * SightDistance);

    if (m_IsGetJoystic)
    {
        if (Engine::TouchJoystick* joystick = Joystick())
        {
            // Set again on each tick because the combat state and flight change it: 0 in a pinned
            // state, the flying speed in flight, the walking speed otherwise.
            joystick->VerticalSpeed = IsCantMove() ? 0.0f
                                      : m_IsFly    ? data->FlyMoveSpeed()
                                                   : data->MoveSpeed();
        }
    }
    else if (auto* controls = GetApplication().GetSubsystem<Engine::TouchControls>())
    {
        if (Engine::TouchJoystick* joystick = controls->FindJoystick(JoystickName))
        {
            // The turning speed is set only when a joystick is picked up; the forward speed set
            // here is refined from the next tick on.
            joystick->HorizontalSpeed = data->RotateSpeed();
            joystick->VerticalSpeed = data->MoveSpeed();
            m_Joystick = joystick;
            m_IsGetJoystic = true;
        }
    }

    SetMoveSpeedValue();

    // The button may be missing or inactive, for instance before its screen is up, so the search
    // is repeated each tick until one is found.
    if (JumpButton() == nullptr)
    {
        GetAndSetJumpGravity(NormalGravity);
    }
    else
    {
        // Flight with any index other than 1 hovers without pull. Index 1 keeps the normal pull
        // even while flying.
        SetJumpGravity(m_IsFly && m_FlyIndex != 1 ? 0.0f : NormalGravity);
    }

    // All that follows deals with standing on the ground; in the air the flags stay as they are.
    if (!IsGrounded())
    {
        return;
    }

    if (m_IsJump)
    {
        // The fighter may still stand on the ground in the first frames after the jump was pressed.
        if (m_CheckJumpCount <= 1)
        {
            // The first two grounded ticks after a jump are only counted: 0 becomes 1, then 2, and
            // the third grounded tick is taken as the landing.
            ++m_CheckJumpCount;
            return;
        }
        // A flight begun during a jump ends on touching the ground, and both flags fall together.
        // A flight begun from the ground has m_IsJump unset and never comes this way.
        if (m_IsFly)
        {
            m_IsFly = false;
            m_IsJump = false;
            SendFlyingToGroundEvent(false);
            SetTrigger("FlyToDown");
            HidePlayerAircraft();
        }
        else
        {
            m_IsJump = false;
            SendIsGroundEvent(false);
            ChangeGroundState();
        }
        // Ready for the next jump, which also resets it.
        m_CheckJumpCount = 0;
        return;
    }

    // A flight begun from the ground stays on until the next fly event ends it. During a
    // transition the state is not settled yet, so a trigger now could be set twice.
    if (m_IsFly || IsInTransition(GroundLayer))
    {
        return;
    }

    // The flags say the flight is over while the animator still shows it, so the animator is
    // brought down to match.
    if (IsInState(GroundLayer, "Fly") || IsInState(GroundLayer, "Fly2"))
    {
        SetTrigger("FlyToDown");
    }
    else if (IsInState(GroundLayer, "Down") || IsInState(GroundLayer, "Grounded"))
    {
        ChangeGroundState();
    }
}

void Player::SetMoveSpeedValue()
{
    Engine::TouchJoystick* joystick = Joystick();
    if (joystick != nullptr && m_Animator)
    {
        m_Animator->SetFloat("MoveSpeed", joystick->AxisY());
    }
    else if (joystick == nullptr)
    {
        // Joystick() has just dropped an inactive joystick or never had one; clearing the flag
        // makes the next tick search for another.
        m_IsGetJoystic = false;
    }
}

// ---- Controls ---------------------------------------------------------------------------------------

Engine::TouchJoystick* Player::Joystick()
{
    // Reading has a side effect: a joystick that is gone or switched off is forgotten, and null is
    // returned. No replacement is searched for here.
    Engine::TouchJoystick* joystick = m_Joystick.Get();
    if (joystick != nullptr && !joystick->IsActiveAndEnabled())
    {
        m_Joystick.Reset();
        joystick = nullptr;
    }
    return joystick;
}

Engine::TouchButton* Player::JumpButton()
{
    // Works like Joystick(): an inactive button is forgotten, so a non-null result is usable at
    // once.
    Engine::TouchButton* button = m_JumpBtn.Get();
    if (button != nullptr && !button->IsActiveAndEnabled())
    {
        m_JumpBtn.Reset();
        button = nullptr;
    }
    return button;
}

void Player::SetJumpGravity(float gravity)
{
    if (Engine::TouchButton* button = JumpButton())
    {
        button->Gravity = gravity;
    }
}

void Player::GetAndSetJumpGravity(float gravity)
{
    // Searches only when no live button is cached. If the search finds nothing, the gravity is
    // simply not set.
    if (JumpButton() == nullptr)
    {
        if (auto* controls = GetApplication().GetSubsystem<Engine::TouchControls>())
        {
            m_JumpBtn = controls->FindButton(JumpButtonName);
        }
    }
    SetJumpGravity(gravity);
}

// ---- Ground and flight ------------------------------------------------------------------------------

bool Player::IsGrounded() const
{
    const Engine::CharacterController* controller = m_CharacterController.Get();
    const int building = Constant::Layer::BuildingLayer();
    // The negative index must be turned away before the shift below, which is undefined for a
    // negative count.
    if (controller == nullptr || building < 0)
    {
        return false;
    }
    const Engine::Bounds bounds = controller->WorldBounds();
    const Engine::Vec3 centre = bounds.Center();
    const Engine::Vec3 extents = bounds.Extents();
    // The controller ignores rotation, so its bounds are as wide as its world radius.
    const float radius = extents.x;
    const Engine::Vec3 position = CachedTransform().Position();
    // Measured from the bounds rather than the pivot: the fighter's pivot is at its feet.
    const Engine::Vec3 bottom{position.x, centre.y - extents.y + radius - GroundProbe, position.z};
    return Engine::Physics::CheckCapsule(GetApplication(), centre, bottom, radius, 1u << building,
                                         Engine::QueryTriggers::Ignore);
}

// Without an animator no state matches, so the fighter can move; IsCanSkill likewise answers true.
bool Player::IsCantMove() const
{
    return std::any_of(CantMoveStates.begin(), CantMoveStates.end(),
                       [this](std::string_view state) { return IsInState(CombatLayer, state); });
}

bool Player::IsCanSkill() const
{
    return std::none_of(CantSkillStates.begin(), CantSkillStates.end(),
                        [this](std::string_view state) { return IsInState(CombatLayer, state); });
}

bool Player::IsCanAttack() const
{
    // Stricter than a skill: an attack also waits until the combat layer has finished its
    // transition, so rapid presses do not pile up triggers.
    return IsCanSkill() && !IsInTransition(CombatLayer);
}

void Player::ChangeGroundState()
{
    // Acts only in a settled "Down" state, which makes it harmless to call on each grounded tick.
    if (IsInState(GroundLayer, "Down") && !IsInTransition(GroundLayer))
    {
        SetTrigger("Base");
    }
}

void Player::HidePlayerAircraft()
{
    // Chooses the ring by the current index, so m_FlyIndex must still name the flight that is
    // ending.
    if (m_FlyIndex == 2)
    {
        if (Engine::Animator* ring = m_PlayerAircraftBody2.Get())
        {
            ring->Play("Hide2");
        }
    }
    else if (m_FlyIndex == 1)
    {
        if (Engine::Animator* ring = m_PlayerAircraftBody.Get())
        {
            ring->Play("Hide");
        }
    }
}

void Player::PlayAircraftAnimation(std::string_view stateName, int index)
{
    // The index comes from the caller and not from m_FlyIndex; any value other than 1 or 2 plays
    // nothing.
    Engine::Animator* ring = index == 2   ? m_PlayerAircraftBody2.Get()
                             : index == 1 ? m_PlayerAircraftBody.Get()
                                          : nullptr;
    if (ring != nullptr)
    {
        ring->Play(stateName);
    }
}

void Player::EnabledPlayerEngine(bool enable)
{
    // The engine parts go with flight index 2 only; for other indices they keep the state they
    // have.
    if (m_FlyIndex != 2)
    {
        return;
    }
    for (const Engine::Ref<PlayerEngine>& engine : m_PlayerEngine)
    {
        if (PlayerEngine* part = engine.Get())
        {
            part->GetGameObject().SetActive(enable);
        }
    }
}

void Player::ShowBody()
{
    ShowBodyInternal(true);
}

void Player::HideBody()
{
    ShowBodyInternal(false);
}

void Player::ShowBodyInternal(bool isShow)
{
    // A failure while switching renderers is logged and goes no further, so the caller carries on.
    try
    {
        Engine::GameObject* model = ModelObject();
        if (model == nullptr)
        {
            Engine::Log::Warning("The fighter '{0}' has no child '{1}'.", Name(), ModelPath);
            return;
        }
        m_RendererScratch.clear();
        model->GetComponentsInChildren<Engine::Renderer>(m_RendererScratch, true);
        for (Engine::Renderer* renderer : m_RendererScratch)
        {
            renderer->SetEnabled(isShow);
        }
        // Opposite to the body: with index 2 the engines show exactly while the body is hidden.
        EnabledPlayerEngine(!isShow);
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{0}", failure.what());
    }
}

void Player::EnabledWeaponEffect(bool enable)
{
    if (Engine::GameObject* effect = m_WeaponEffect.Get())
    {
        effect->SetActive(enable);
    }
}

void Player::SendIsGroundEvent(bool jump)
{
    // Reports true when a jump starts and false when it lands. FireNow runs the handlers before
    // this returns.
    auto* e = Framework::ReferencePool::Acquire<PlayerJumpToGroundEventArgs>();
    e->Fill(jump);
    GameEntry::Event().FireNow(this, e);
}

void Player::SendFlyingToGroundEvent(bool fly)
{
    auto* e = Framework::ReferencePool::Acquire<PlayerFlyingToGroundEventArgs>();
    // The event carries the index, so m_FlyIndex has to be set before a take-off is reported.
    e->Fill(fly, m_FlyIndex);
    GameEntry::Event().FireNow(this, e);
}

void Player::OnPlayerJump(Engine::Object* /*sender*/, const PlayerJumpEventArgs& /*e*/)
{
    // Further presses are ignored until OnUpdate has seen the landing and cleared the flag.
    if (m_IsJump)
    {
        return;
    }
    m_IsJump = true;
    SetTrigger("Jump");
    // Restarts the grounded-tick count, so that the ground under the take-off is not mistaken for
    // a landing.
    m_CheckJumpCount = 0;
    SendIsGroundEvent(true);
    if (JumpButton() == nullptr)
    {
        if (auto* controls = GetApplication().GetSubsystem<Engine::TouchControls>())
        {
            m_JumpBtn = controls->FindButton(JumpButtonName);
        }
    }
}

void Player::OnPlayerFly(Engine::Object* /*sender*/, const PlayerFlyEventArgs& e)
{
    // Stored before anything else, since the ring lookup, the hiding and the events below all go
    // by it.
    m_FlyIndex = e.FlyIndex;
    if (m_FlyIndex == 2)
    {
        // Points the first slot at the ring now in use, because Shoot plays its animation through
        // that slot whichever index is flown.
        m_PlayerAircraftBody = FindRingAnimator(Ring2Path);
    }
    else if (m_FlyIndex == 1)
    {
        m_PlayerAircraftBody = FindRingAnimator(RingPath);
    }

    if (m_IsJump)
    {
        // On the ground during a jump, just before lift-off or just after landing, the press does
        // not start a flight.
        if (IsGrounded())
        {
            ChangeGroundState();
            return;
        }
        const bool wasFlying = m_IsFly;
        // The event is a toggle: one press in the air starts the flight, the next ends it.
        m_IsFly = !m_IsFly;
        if (wasFlying)
        {
            // m_IsJump is still set here, so the fighter falls on and OnUpdate reports the landing
            // through SendIsGroundEvent.
            SetTrigger("Down");
            HidePlayerAircraft();
            return;
        }
    }
    else
    {
        const bool wasFlying = m_IsFly;
        m_IsFly = !m_IsFly;
        if (wasFlying)
        {
            SetTrigger("FlyToDown");
            HidePlayerAircraft();
            // Sent right away, because with m_IsJump unset OnUpdate will not report this landing.
            SendFlyingToGroundEvent(false);
            return;
        }
    }

    // Reached only when a flight has just begun, from a jump or from the ground.
    SendFlyingToGroundEvent(true);
    if (m_FlyIndex == 2)
    {
        SetTrigger("Fly2");
    }
    else if (m_FlyIndex == 1)
    {
        SetTrigger("Fly");
    }
}

void Player::OnPlayerUp(Engine::Object* /*sender*/, const PlayerUpEventArgs& /*e*/)
{
    InternalClampPlayerPos(true);
}

void Player::OnPlayerDown(Engine::Object* /*sender*/, const PlayerDownEventArgs& /*e*/)
{
    InternalClampPlayerPos(false);
}

void Player::InternalClampPlayerPos(bool isUp)
{
    const PlayerData* data = m_PlayerData.Get();
    if (!m_IsFly || data == nullptr)
    {
        return;
    }
    Engine::Transform& transform = CachedTransform();
    // Each event moves the fighter by the full FlySpeed, without scaling by frame time.
    Engine::Vec3 position =
        transform.Position() + transform.Up() * (isUp ? data->FlySpeed() : -data->FlySpeed());
    // std::clamp needs its lower limit not above the upper one, hence the max. With limits 2 and
    // 10 a climb to 10.3 stops at 10; with the upper limit set to 1 the fighter is held at 2.
    position.y =
        std::clamp(position.y, data->MinFlyHeight(), std::max(data->MinFlyHeight(), data->MaxFlyHeight()));
    transform.SetPosition(position);
    SettleController();
}

void Player::OnGameOver(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/)
{
    // Serves both endings of a run, so it must not read anything from the event.
    CachedTransform().SetPosition(EndOfRunPosition);
    SettleController();
}

void Player::OnGameRestart(Engine::Object* /*sender*/, const RestartGameEventArgs& /*e*/)
{
    HideEntitySafe();
}

void Player::OnReturnToMenu(Engine::Object* /*sender*/, const GameSuccessEventArgs& /*e*/)
{
    HideEntitySafe();
}

// ---- Combat -----------------------------------------------------------------------------------------

void Player::OnPlayerAttack1(Engine::Object* /*sender*/, const PlayerAttack1EventArgs& /*e*/)
{
    // The control events are only requests: one that arrives in a jump or at the wrong moment is
    // dropped, not stored for later.
    if (!m_IsJump && IsCanAttack())
    {
        SetTrigger("Attack1");
    }
}

void Player::OnPlayerAttack2(Engine::Object* /*sender*/, const PlayerAttack2EventArgs& /*e*/)
{
    Shoot();
}

void Player::OnPlayerSkill1(Engine::Object* /*sender*/, const PlayerSkill1EventArgs& /*e*/)
{
    // Unlike Attack1, a skill may start while the combat layer is in transition.
    if (!m_IsJump && IsCanSkill())
    {
        SetTrigger("Skill1");
    }
}

void Player::OnPlayerSkill2(Engine::Object* /*sender*/, const PlayerSkill2EventArgs& /*e*/)
{
    if (!m_IsJump && IsCanSkill())
    {
        SetTrigger("Skill2");
    }
}

void Player::OnPlayerSkill3(Engine::Object* /*sender*/, const PlayerSkill3EventArgs& /*e*/)
{
    // Only a jump holds this skill back; the combat state is not asked.
    if (!m_IsJump)
    {
        SetTrigger("Skill3");
    }
}

void Player::Shoot()
{
    // The shot is an animation on the ring in the first slot, which OnPlayerFly keeps on the ring
    // in use. Without a ring nothing is played.
    if (Engine::Animator* ring = m_PlayerAircraftBody.Get())
    {
        ring->Play("SteelAttack");
    }
}

void Player::AttackedEnemy(float distance, float attackedRadius)
{
    AIUtility::PlayerAttack(*this, distance, attackedRadius, DamageForceType::None, 0.0f);
}

void Player::ShowSkill1Effect(bool isShow)
{
    for (const Engine::Ref<Engine::ParticleSystem>& effect : m_Skill1ParticleSystems)
    {
        if (Engine::ParticleSystem* particles = effect.Get())
        {
            isShow ? particles->Play() : particles->Stop();
        }
    }
}

void Player::ShowSkill2Effect(bool isShow)
{
    for (const Engine::Ref<Engine::ParticleSystem>& effect : m_Skill2ParticleSystems)
    {
        if (Engine::ParticleSystem* particles = effect.Get())
        {
            isShow ? particles->Play() : particles->Stop();
        }
    }
}

bool Player::IsIgnoreDefense() const
{
    // True only while this is the latest property picked up, since AddProperty replaces the stored
    // one and OnShow clears it.
    return m_StagePropertyType == StagePropertyType::IgnoreDefense;
}

ImpactData Player::GetImpactData() const
{
    const PlayerData* data = m_PlayerData.Get();
    if (data == nullptr)
    {
        // Without data the fighter counts as belonging to no known camp, with zero health, attack
        // and defence.
        return ImpactData(CampType::Unknown, 0, 0, 0);
    }
    return ImpactData(data->Camp(), data->HP(), data->AttackPower, data->Defense);
}

void Player::OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation)
{
    TargetableObject::OnApplyDamage(attacker, damageHp, isPlayAnimation);
    PlayerData* data = m_PlayerData.Get();
    if (data == nullptr)
    {
        return;
    }
    // Saturating, so huge damage stops at the limit of int and cannot wrap round to positive
    // health.
    data->SetHP(Engine::SaturatingInt::Subtract(data->HP(), damageHp));
    SoundExtension::PlaySoundMp3(GameEntry::Sound(), HurtSound);
    // Sent at once, so listeners have the new health before a possible death is handled below.
    FireHpChange(true);
    if (!IsDead())
    {
        return;
    }

    PlatformComponent& platform = GameEntry::Platform();
    bool offered = false;
    if (platform.IsAllowReLife())
    {
        // Used up before the offer goes out, so it is spent even if the offer is refused.
        platform.SetReLifeState(false);
        // The run's screen puts the offer up. A prompt that is already open (an unlock offer of the
        // game form) refuses a second one; the run then ends as if no revival had been allowed,
        // instead of leaving the fighter lying there.
        auto taken = std::make_shared<bool>(false);
        auto* offer = Framework::ReferencePool::Acquire<ReLifeOfferEventArgs>();
        offer->Taken = taken;
        // Has to be immediate: a queued offer would leave `taken` false when it is read on the
        // next line.
        GameEntry::Event().FireNow(this, offer);
        offered = *taken;
    }
    // An accepted offer leaves the fighter lying there with only OnDead run, until ReLife or the
    // end of the run. Otherwise the game over is queued and WaitToDie brings the body down and
    // hides it.
    if (!offered)
    {
        FireGameOver();
        StartRoutine(WaitToDieRoutineName, WaitToDie());
    }
    OnDead(attacker);
}

Engine::Routine Player::WaitToDie()
{
    if (!IsGrounded() && JumpButton() != nullptr)
    {
        // Leaving flight puts the normal pull back, so a fighter killed in the air comes down.
        m_IsFly = false;
    }
    while (true)
    {
        if (IsGrounded())
        {
            if (Engine::CharacterController* controller = m_CharacterController.Get())
            {
                // OnShow switches it on again for the next use of this instance.
                controller->SetEnabled(false);
            }
            co_await Engine::WaitForSeconds{DeathLandingDelay};
            FireGameOver();
            HideEntitySafe();
            co_return;
        }
        // Still in the air: look again on the next frame.
        co_await Engine::NextFrame{};
    }
}

void Player::OnDead(Entity* attacker)
{
    TargetableObject::OnDead(attacker);
    SetTrigger("Die");
    SoundExtension::PlaySoundMp3(GameEntry::Sound(), DeathSound);
}

void Player::ReLife()
{
    PlayerData* data = m_PlayerData.Get();
    if (data == nullptr)
    {
        return;
    }
    // Health first, then the event, so listeners see the full bar; the trigger ends the lying pose
    // last.
    data->SetHP(data->MaxHP());
    FireHpChange(true);
    SetTrigger("ReLife");
}

void Player::HpBuff()
{
    PlayerData* data = m_PlayerData.Get();
    if (data == nullptr)
    {
        return;
    }
    // An injured fighter is only healed: 40 of 100 becomes 100. At full health both values are
    // doubled instead, 100 giving 200, and a product too large for int stays at its limit.
    if (data->HP() < data->MaxHP())
    {
        data->SetHP(data->MaxHP());
    }
    else
    {
        data->SetHP(Engine::SaturatingInt::Multiply(2, data->MaxHP()));
        data->SetMaxHP(Engine::SaturatingInt::Multiply(2, data->MaxHP()));
    }
    FireHpChange(true);
}

void Player::AddProperty(StagePropertyType stageProperty)
{
    // Only the latest property is remembered, while the raised attack and defence values stay in
    // the data after another pickup.
    m_StagePropertyType = stageProperty;
    PlayerData* data = m_PlayerData.Get();
    std::string_view tooltip;
    switch (stageProperty)
    {
    case StagePropertyType::AddDefensePercent300:
        if (data != nullptr)
        {
            // Pickups multiply: a defence of 20 becomes 60 and, with a second one, 180.
            data->Defense = Engine::SaturatingInt::Multiply(data->Defense, 3);
        }
        tooltip = "防御增加300%.";
        break;
    case StagePropertyType::IgnoreDefense:
        tooltip = "无视敌人防御.";
        break;
    case StagePropertyType::AddAttackPowerPercent300:
        if (data != nullptr)
        {
            data->AttackPower = Engine::SaturatingInt::Multiply(data->AttackPower, 3);
        }
        tooltip = "攻击增加300%.";
        break;
    case StagePropertyType::SlowDownMoveSpeedPercent300:
        // Queued, and sent even without player data, since it concerns the enemies.
        GameEntry::Event().Fire(this, Framework::ReferencePool::Acquire<PlayerSlowDownEventArgs>());
        tooltip = "目标敌人减速300%.";
        break;
    // Other kinds change only the stored property; the tooltip call and the sound below still run.
    default:
        break;
    }
    UiToolTipUtility::ShowTooltip(this, tooltip, PropertyTooltipSeconds);
    SoundExtension::PlaySoundWav(GameEntry::Sound(), PickupSound);
}

void Player::FirePlayerHpChangeEvent()
{
    FireHpChange(false);
}

void Player::FireHpChange(bool immediately)
{
    // Shared by the queued and the immediate form. Without data there is no health to report and
    // nothing is sent.
    const PlayerData* data = m_PlayerData.Get();
    if (data == nullptr)
    {
        return;
    }
    auto* e = Framework::ReferencePool::Acquire<PlayerHpChangeEventArgs>();
    e->Fill(data->HP(), data->MaxHP(), data->HPRatio());
    if (immediately)
    {
        GameEntry::Event().FireNow(this, e);
    }
    else
    {
        GameEntry::Event().Fire(this, e);
    }
}

void Player::FireGameOver()
{
    // Queued, so the caller finishes before handlers such as OnGameOver move the fighter.
    GameEntry::Event().Fire(this, Framework::ReferencePool::Acquire<GameOverEventArgs>());
}

void Player::OnTriggerEnter(Engine::Collider& other)
{
    const int water = Constant::Layer::WaterPoolLayer();
    // Touching water ends the run directly: no damage is applied and no revival is offered. A
    // negative index means there is no such layer, and then nothing matches.
    if (water >= 0 && other.GetGameObject().Layer() == water)
    {
        FireGameOver();
    }
}

// ---- Helpers ----------------------------------------------------------------------------------------

void Player::SetTrigger(std::string_view name)
{
    // Triggers sent without a live animator are lost, not kept.
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(name);
    }
}

bool Player::IsInState(int layer, std::string_view stateName) const
{
    const Engine::Animator* animator = m_Animator.Get();
    // A missing animator answers false, which lets attacks and skills through the state tests;
    // their triggers then do nothing.
    return animator != nullptr && animator->IsInState(layer, stateName);
}

bool Player::IsInTransition(int layer) const
{
    const Engine::Animator* animator = m_Animator.Get();
    return animator != nullptr && animator->IsInTransition(layer);
}

void Player::SettleController()
{
    // The controller learns whether it stands on something only when it moves, and the kit pulls it
    // down only when it does not; after the fighter was put somewhere by hand a zero move tells it.
    if (Engine::CharacterController* controller = m_CharacterController.Get())
    {
        controller->Move(Engine::Vec3(0.0f));
    }
}

Engine::GameObject* Player::ModelObject() const
{
    return GetGameObject().Find(ModelPath);
}

Engine::Animator* Player::FindRingAnimator(std::string_view path) const
{
    // The rings are siblings of the model, so they are looked up from the model's parent.
    const Engine::GameObject* model = ModelObject();
    const Engine::Transform* parent = model != nullptr ? model->GetTransform().Parent() : nullptr;
    // Falls back to the fighter's own object when there is no model or it has no parent.
    const Engine::GameObject& base = parent != nullptr ? parent->GetGameObject() : GetGameObject();
    Engine::GameObject* ring = base.Find(path);
    return ring != nullptr ? ring->GetComponent<Engine::Animator>() : nullptr;
}
} // namespace Quorvane
