#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the effect logics "HitEffect" and "CarBoomEffect" and the minimap camera "MapCamera" by
// type name. Call once per Application.
void RegisterEntityComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
