/*
 * Connects the rendering module to the engine: one function makes its components creatable by
 * template name, the other adds its subsystems to an application.
 */
#include "engine/rendering/RenderingSetup.h"

#include "engine/app/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/ParticleSystemSubsystem.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine
{
// Of the five types, only ParticleSystem also exposes methods by name; another method meant to be
// called that way needs its own Method entry here.
void RegisterRenderingComponents(ComponentRegistry& registry)
{
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    // Animation events may start and end effects.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Method<&ParticleSystem::Play>("Play")
        .Method<&ParticleSystem::Clear>("Clear");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
}

void AddRenderingSubsystems(Application& app)
{
    app.AddSubsystem<RenderWorld>(app);
    app.AddSubsystem<ParticleSystemSubsystem>(app);
}
} // namespace Engine
