/*
 * Keeps the list of registered particle systems and steps the active ones in registration order,
 * all drawing from the application's one random sequence.
 */
#include "engine/rendering/ParticleSystemSubsystem.h"

#include "engine/app/Application.h"
#include "engine/rendering/ParticleSystem.h"

#include <algorithm>

namespace Engine
{
ParticleSystemSubsystem* ParticleSystemSubsystem::Of(const Application& app)
{
    return app.GetSubsystem<ParticleSystemSubsystem>();
}

void ParticleSystemSubsystem::Add(ParticleSystem& system)
{
    m_Systems.push_back(&system);
}

void ParticleSystemSubsystem::Remove(ParticleSystem& system)
{
    // Order is kept: it decides the order in which systems draw random numbers.
    m_Systems.erase(std::remove(m_Systems.begin(), m_Systems.end(), &system), m_Systems.end());
}

void ParticleSystemSubsystem::OnLateUpdate(float dt)
{
    // A step of zero, as when time is paused, leaves particles and the random sequence untouched.
    if (dt <= 0.0f)
    {
        return;
    }
    // Systems must not be added or removed during this loop, because changing the vector would
    // invalidate its iterators.
    for (ParticleSystem* system : m_Systems)
    {
        if (system->IsActiveInHierarchy())
        {
            system->Simulate(dt, m_App.Random());
        }
    }
}
} // namespace Engine
