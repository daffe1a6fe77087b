#include "engine/app/EngineSetup.h"

#include "engine/app/Application.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    registry.Register<NavMeshAgent>("NavMeshAgent");
}

void RegisterEngineSubsystems(Application& app)
{
    app.AddSubsystem<NavigationSystem>(app);
}
} // namespace Engine
