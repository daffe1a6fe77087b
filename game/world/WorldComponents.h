#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the world's components by type name: the cameras ("ThirdPersonCamera", "MapCamera",
// "CamSlowMotionDelay"), the minimap marker "MonsterMap", the see-through pair "OcclusionHelper" and
// "OcclusionItem", and the pickup logic "StageProperty". Call once per Application.
void RegisterWorldComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
