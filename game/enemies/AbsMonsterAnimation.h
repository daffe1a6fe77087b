#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Quorvane
{
class MonsterBase;

// Receives the animation events of a monster's model by name ("Attack", "AttackPlayer",
// "Check4Hit", "Shoot", "PlaySFX", "Death", "AddForce"): the animator calls them on the components of
// its own object, so this sits on the animator's object. Added there by the monster when missing
// (MonsterBase::InitAnimatorInfo) and owned by that object; the owner is set again at every show and
// held weakly, so an event after the monster is gone does nothing.
class AbsMonsterAnimation : public Engine::Behaviour
{
  public:
    MonsterBase* Monster() const { return m_Monster.Get(); }
    void SetMonster(MonsterBase* monster) { m_Monster = monster; }

    // The monster strikes the player.
    virtual void Attack();
    virtual void AttackPlayer() {}
    virtual void PlaySFX() {}
    virtual void Check4Hit() {}
    virtual void Death() {}
    virtual void Shoot() {}
    // Pushes the body the model belongs to (the model object's parent): an ordinary force of
    // (-forward + up) x force in the model's own orientation.
    virtual void AddForce(float force);

  protected:
    AbsMonsterAnimation() = default;

  private:
    Engine::Ref<MonsterBase> m_Monster;
};
} // namespace Quorvane
