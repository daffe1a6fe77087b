/*
 * Finds an application's AssetSystem and lends out its store by address; the system keeps
 * ownership.
 */
#include "engine/assets/AssetSystem.h"

#include "engine/app/Application.h"

namespace Engine
{
AssetStore* AssetSystem::Of(const Application& app)
{
    AssetSystem* system = app.GetSubsystem<AssetSystem>();
    return system ? &system->Store() : nullptr;
}
} // namespace Engine
