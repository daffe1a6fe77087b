#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvane
{
class TargetableObject;

// The frost beam's damage, on the beam's trigger volume below the fighter. A monster entering the
// beam restarts the timer; each physics step with a monster inside adds the step, and once more
// than HitInterval has gathered the monster whose contact crossed the mark takes a player hit
// (AIUtility::PlayerAttack, with its defence rule) and the timer starts again. One timer serves
// every monster in the beam. Asset data, owned by its object.
class FrostBeamTrigger final : public Engine::Behaviour
{
  public:
    static constexpr float HitInterval = 0.2f;

    float Timer() const { return m_Timer; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

  private:
    static bool OnMonsterLayer(const Engine::Collider& other);
    // The fighter the beam belongs to: the nearest targetable object above the beam.
    TargetableObject* Attacker() const;

    float m_Timer = 0.0f;
};
} // namespace Quorvane
