#include "engine/app/EngineSetup.h"

#include "engine/app/Application.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine
{
void RegisterEngineComponents(ComponentRegistry& /*registry*/)
{
}

void RegisterEngineSubsystems(Application& /*app*/)
{
}
} // namespace Engine
