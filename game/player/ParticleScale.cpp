/*
 * Scales the start size and start speed of the particle system beside it, looking that system up
 * on first use.
 */
#include "game/player/ParticleScale.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Quorvane
{
Engine::ParticleSystem* ParticleScale::Particle()
{
    if (!m_Particle)
    {
        m_Particle = GetComponent<Engine::ParticleSystem>();
    }
    return m_Particle.Get();
}

// Calls compound and do not cancel out: 0.5 here followed by 0.5 in ReduceScale leaves 1.5 * 0.5 =
// 0.75.
void ParticleScale::UpdateScale(float mod)
{
    if (Engine::ParticleSystem* p = Particle())
    {
        p->StartSize.Scale(1.0f + mod);
        p->StartSpeed.Scale(1.0f + mod);
    }
}

void ParticleScale::ReduceScale(float mod)
{
    if (Engine::ParticleSystem* p = Particle())
    {
        p->StartSize.Scale(1.0f - mod);
        p->StartSpeed.Scale(1.0f - mod);
    }
}
} // namespace Quorvane
