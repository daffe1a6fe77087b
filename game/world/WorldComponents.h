#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the city's scene components by type name: the street props (Fireplug, TrafficLight),
// the frost beam (FrostBeamEffect, FrostBeamTrigger), MainTextureOffset, Galaxy_Rotation_01 and
// Destroy.
void RegisterWorldComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
