#include "engine/app/EngineSetup.h"

#include "engine/app/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    RegisterPhysicsComponents(registry);
}

void RegisterEngineSubsystems(Application& app)
{
    app.AddSubsystem<PhysicsSystem>(app);
}
} // namespace Engine
