/*
 * Receives the model's clip events and turns them into sounds, area blows, effect switches and
 * calls on the fighter. Blows pass through AreaBlow, which drops them when there is no fighter;
 * the other fighter events make the same check themselves, while sounds play regardless. The two
 * skill fields are loaded from the template and shape the skill blows, whereas the plain melee
 * blows use a fixed reach.
 */
#include "game/player/PlayerAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "game/entities/AIUtility.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/player/Player.h"
#include "game/player/WeaponEffectPoint.h"

namespace Quorvane
{
namespace
{
constexpr float MeleeReach = 0.3f;
constexpr int RunSound = 1;
constexpr int MeleeHitSound = 2;
constexpr int SkillSoundId = 5;
constexpr int JumpSound = 17;
constexpr int GroundedSound = 18;

void PlayMp3(int soundId)
{
    SoundExtension::PlaySoundMp3(GameEntry::Sound(), soundId);
}

// Takes the fighter as a pointer that may be null, so callers can pass GetPlayer() unchecked.
void AreaBlow(Player* player, float distance, float radius, DamageForceType forceType, float force)
{
    if (player != nullptr)
    {
        AIUtility::PlayerAttack(*player, distance, radius, forceType, force);
    }
}
} // namespace

void PlayerAnimation::OnAddedToObject()
{
    m_Animator = GetGameObject().GetComponent<Engine::Animator>();
}

// The lookup is repeated on each call for as long as the reference is empty, so the result is null
// if the object has no animator at all.
Engine::Animator* PlayerAnimation::GetAnimator()
{
    // An asset may list this component before its animator.
    if (!m_Animator)
    {
        m_Animator = GetGameObject().GetComponent<Engine::Animator>();
    }
    return m_Animator.Get();
}

void PlayerAnimation::Blow(float distance, float radius)
{
    AreaBlow(GetPlayer(), distance, radius, DamageForceType::None, 0.0f);
}

void PlayerAnimation::Attack1()
{
    Blow(MeleeReach, MeleeReach);
}

void PlayerAnimation::Check4Hit()
{
    PlayMp3(MeleeHitSound);
    Blow(MeleeReach, MeleeReach);
}

void PlayerAnimation::Check5Hit()
{
    PlayMp3(MeleeHitSound);
}

void PlayerAnimation::AttackedDamage(float distance, float attackedRadius)
{
    Blow(distance, attackedRadius);
}

// Unlike Check4Hit, which strikes the same area, this blow carries a force type and the force
// given by the clip.
void PlayerAnimation::AddForce(float force)
{
    PlayMp3(MeleeHitSound);
    AreaBlow(GetPlayer(), MeleeReach, MeleeReach, DamageForceType::HitTheFly, force);
}

void PlayerAnimation::ForceBack(float force)
{
    AreaBlow(GetPlayer(), SkillDistance, SkillRadius, DamageForceType::Back, force);
}

// Distance and radius both come from SkillRadius, so SkillDistance has no influence here. With the
// default of 1 the area is (2, 2): a sphere that starts at the fighter and reaches 4 ahead.
void PlayerAnimation::Skill1()
{
    Blow(SkillRadius + 1.0f, SkillRadius + 1.0f);
}

void PlayerAnimation::Skill2()
{
    Blow(SkillDistance, SkillRadius);
}

// The one sound here that goes through PlaySoundWav instead of PlayMp3.
void PlayerAnimation::SkillSound()
{
    SoundExtension::PlaySoundWav(GameEntry::Sound(), SkillSoundId);
}

void PlayerAnimation::ShowSkill1Effect()
{
    if (Player* player = GetPlayer())
    {
        player->ShowSkill1Effect(true);
    }
}

void PlayerAnimation::HideSkill1Effect()
{
    if (Player* player = GetPlayer())
    {
        player->ShowSkill1Effect(false);
    }
}

void PlayerAnimation::ShowSkill2Effect()
{
    if (Player* player = GetPlayer())
    {
        player->ShowSkill2Effect(true);
    }
}

void PlayerAnimation::HideSkill2Effect()
{
    if (Player* player = GetPlayer())
    {
        player->ShowSkill2Effect(false);
    }
}

void PlayerAnimation::ShowHandEffect()
{
    SetHandEffects(true);
}

void PlayerAnimation::HideHandEffect()
{
    SetHandEffects(false);
}

void PlayerAnimation::SetHandEffects(bool active)
{
    Player* player = GetPlayer();
    if (player == nullptr)
    {
        return;
    }
    // The list is a member so that its storage can be reused between events; its pointers are used
    // only within this call, because the objects may be gone by the next one.
    m_HandEffectScratch.clear();
    // Inactive objects have to be included: HideHandEffect deactivates them, and a search of
    // active ones alone would give ShowHandEffect nothing to switch back on.
    player->GetGameObject().GetComponentsInChildren<WeaponEffectPoint>(m_HandEffectScratch, true);
    for (WeaponEffectPoint* effect : m_HandEffectScratch)
    {
        effect->GetGameObject().SetActive(active);
    }
}

void PlayerAnimation::PlayRunSound()
{
    PlayMp3(RunSound);
}

void PlayerAnimation::PlayJumpSound()
{
    PlayMp3(JumpSound);
}

void PlayerAnimation::PlayGroundedSound()
{
    PlayMp3(GroundedSound);
}

void PlayerAnimation::ShowRing()
{
    Player* player = GetPlayer();
    if (player == nullptr)
    {
        return;
    }
    // Index 1 is the current ring, which the fly event pointed at the chosen form's ring.
    if (player->FlyIndex() == 2)
    {
        player->PlayAircraftAnimation("Show2", 1);
    }
    else if (player->FlyIndex() == 1)
    {
        player->PlayAircraftAnimation("Show", 1);
    }
    // The effect comes back through a later event, such as PlayerAircraftAnimation::HideRing.
    player->EnabledWeaponEffect(false);
}

void PlayerAnimation::StartDeform()
{
    if (Player* player = GetPlayer())
    {
        player->StartDeform();
    }
}

void PlayerAnimation::EndDeform()
{
    if (Player* player = GetPlayer())
    {
        player->EndDeform();
    }
}

void PlayerAnimation::ShowBody()
{
    if (Player* player = GetPlayer())
    {
        player->ShowBody();
    }
}

void PlayerAnimation::HideBody()
{
    if (Player* player = GetPlayer())
    {
        player->HideBody();
    }
}

void PlayerAnimation::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    // The base class reads its own fields first; the two values below are then used unscaled by
    // ForceBack, Skill1 and Skill2.
    Engine::Component::Deserialize(fields, context);
    Engine::Json::Read(fields, "skillRadius", SkillRadius, context);
    Engine::Json::Read(fields, "skillDistance", SkillDistance, context);
}
} // namespace Quorvane
