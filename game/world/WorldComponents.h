#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the world's components by type name: the cameras ("ThirdPersonCamera",
// "CamSlowMotionDelay"), the see-through pair "OcclusionHelper" and "OcclusionItem", the store's
// drag area "AbsDragObject", the street props (Fireplug, TrafficLight), the frost beam
// (FrostBeamEffect, FrostBeamTrigger), MainTextureOffset, Galaxy_Rotation_01 and Destroy. Call once
// per Application.
void RegisterWorldComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
