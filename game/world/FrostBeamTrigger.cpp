/*
 * Gathers physics time while monsters touch the beam and turns every full interval into one player
 * attack, made in the name of the fighter above the beam.
 */
#include "game/world/FrostBeamTrigger.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/AIUtility.h"
#include "game/entities/TargetableObject.h"
#include "game/entry/Constant.h"

namespace Quorvane
{
bool FrostBeamTrigger::OnMonsterLayer(const Engine::Collider& other)
{
    const int monster = Constant::Layer::MonsterLayer();
    return monster >= 0 && other.GetGameObject().Layer() == monster;
}

TargetableObject* FrostBeamTrigger::Attacker() const
{
    Engine::Transform* parent = GetTransform().Parent();
    // The search starts at the parent, so a targetable object on the beam itself is not taken as
    // the attacker.
    return parent == nullptr ? nullptr : parent->GetGameObject().GetComponentInParent<TargetableObject>();
}

void FrostBeamTrigger::OnTriggerEnter(Engine::Collider& other)
{
    if (OnMonsterLayer(other))
    {
        m_Timer = 0.0f;
    }
}

void FrostBeamTrigger::OnTriggerStay(Engine::Collider& other)
{
    if (!OnMonsterLayer(other))
    {
        return;
    }
    // Runs once per monster contact. With steps of 0.06, one monster is hit on the fourth call
    // (0.24 > 0.2); two monsters fill the timer twice as fast.
    m_Timer += Time().FixedDeltaTime();
    if (m_Timer <= HitInterval)
    {
        return;
    }
    m_Timer = 0.0f;
    TargetableObject* attacker = Attacker();
    if (attacker != nullptr)
    {
        AIUtility::PlayerAttack(*attacker, other.GetGameObject().GetComponent<TargetableObject>());
    }
}
} // namespace Quorvane
