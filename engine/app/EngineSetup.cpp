#include "engine/app/EngineSetup.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/rendering/RenderingSetup.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    RegisterRenderingComponents(registry);
}

void RegisterEngineSubsystems(Application& app)
{
    app.AddSubsystem<AssetSystem>(app.ContentRoot());
    app.AddSubsystem<AudioSystem>(app);
    AddRenderingSubsystems(app);
}
} // namespace Engine
