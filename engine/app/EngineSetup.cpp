#include "engine/app/EngineSetup.h"

#include "engine/app/Application.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UIModule.h"

namespace Engine
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    RegisterUIComponents(registry);
}

void RegisterEngineSubsystems(Application& app)
{
    RegisterUISubsystems(app);
}
} // namespace Engine
