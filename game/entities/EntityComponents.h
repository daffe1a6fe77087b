#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the effect logics "HitEffect" and "CarBoomEffect" by type name. Call once per Application.
void RegisterEntityComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
