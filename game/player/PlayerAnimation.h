#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class Animator;
}

namespace Quorvane
{
class Player;
class WeaponEffectPoint;

// The receiver of the fighter model's clip events: on the "Model" object, beside its animator. The
// fighter adds it when the model has none and hands itself over at every show; the attack and skill
// clips then call the blows below at the frames they strike. Every area blow (d, r) hits what lies in a
// sphere of radius r centred d in front of the fighter, whatever its direction (the combat rules'
// player blow). Owned by the model object; the fighter reference reads as null once the fighter is gone.
//
// Template fields: "skillRadius", "skillDistance" (both 1 unless the asset sets others).
class PlayerAnimation final : public Engine::Component
{
  public:
    float SkillRadius = 1.0f;
    float SkillDistance = 1.0f;

    Player* GetPlayer() const { return m_Player.Get(); }
    void SetPlayer(Player* player) { m_Player = player; }
    // The animator of its own object.
    Engine::Animator* GetAnimator();

    // Area (0.3, 0.3).
    void Attack1();
    // Sound 2, then area (0.3, 0.3).
    void Check4Hit();
    // Sound 2 only.
    void Check5Hit();
    // Area (distance, attackedRadius).
    void AttackedDamage(float distance, float attackedRadius);
    // Sound 2, then area (0.3, 0.3) that throws the monsters up with the force.
    void AddForce(float force);
    // Area (SkillDistance, SkillRadius) that pushes the monsters back with the force.
    void ForceBack(float force);
    // Area (SkillRadius + 1, SkillRadius + 1).
    void Skill1();
    // Area (SkillDistance, SkillRadius).
    void Skill2();
    // Sound 5.
    void SkillSound();
    void ShowSkill1Effect();
    void HideSkill1Effect();
    void ShowSkill2Effect();
    void HideSkill2Effect();
    // Every WeaponEffectPoint object below the fighter's root, inactive ones included, on / off.
    void ShowHandEffect();
    void HideHandEffect();
    // Sounds 1, 17 and 18.
    void PlayRunSound();
    void PlayJumpSound();
    void PlayGroundedSound();
    // The chosen form's ring appears ("Show2" for form 2, "Show" for form 1, both on the current ring),
    // and the weapon effect goes off in every case.
    void ShowRing();
    // The fighter's own operations for the transformation clips, for clips of the model (the fighter's
    // root has no animator of its own to call them).
    void StartDeform();
    void EndDeform();
    void ShowBody();
    void HideBody();
    // Events of the clips that need nothing done.
    void PlaySFX() {}
    void Death() {}

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  protected:
    void OnAddedToObject() override;

  private:
    void Blow(float distance, float radius);
    void SetHandEffects(bool active);

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Player> m_Player;
    std::vector<WeaponEffectPoint*> m_HandEffectScratch;
};
} // namespace Quorvane
