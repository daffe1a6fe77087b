/*
 * Fills the caller's registry with three entity logics, each under a string key written out by
 * hand, so renaming a class leaves its key unchanged.
 */
#include "game/entities/EntityComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/entities/CarBoomEffect.h"
#include "game/entities/HitEffect.h"
#include "game/entities/MapCamera.h"

namespace Quorvane
{
void RegisterEntityComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<HitEffect>("HitEffect");
    registry.Register<CarBoomEffect>("CarBoomEffect");
    registry.Register<MapCamera>("MapCamera");
}
} // namespace Quorvane
