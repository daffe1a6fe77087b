#include "engine/app/EngineSetup.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    registry.Register<Animator>("Animator");
}

void RegisterEngineSubsystems(Application& app)
{
    app.AddSubsystem<AnimationSystem>(app.ContentRoot());
}
} // namespace Engine
