#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine
{
class ParticleSystem;
}

namespace Quorvane
{
// Grows or shrinks the particle system on its own object (start size and start speed together);
// the fighter also uses it to mark its weapon effect.
class ParticleScale final : public Engine::Behaviour
{
  public:
    // Both by (1 + mod).
    void UpdateScale(float mod);
    // Both by (1 - mod).
    void ReduceScale(float mod);

  private:
    Engine::ParticleSystem* Particle();

    Engine::Ref<Engine::ParticleSystem> m_Particle;
};
} // namespace Quorvane
