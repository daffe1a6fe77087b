#pragma once

#include "engine/app/Subsystem.h"

#include <vector>

namespace Engine
{
class Application;
class ParticleSystem;

// Advances every particle system of an Application once per frame in OnLateUpdate (after the
// late update has placed cameras and effects), with scaled time and the Application's Random.
// Systems register themselves from creation to destruction; inactive ones are skipped.
class ParticleSystemSubsystem final : public Subsystem
{
  public:
    explicit ParticleSystemSubsystem(Application& app) : m_App(app) {}

    static ParticleSystemSubsystem* Of(const Application& app);

    const std::vector<ParticleSystem*>& Systems() const { return m_Systems; }
    void OnLateUpdate(float dt) override;

  private:
    friend class ParticleSystem;
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    Application& m_App;
    std::vector<ParticleSystem*> m_Systems;
};
} // namespace Engine
