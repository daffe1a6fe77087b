#pragma once

namespace Engine
{
class Application;
class ComponentRegistry;

// Template names of the rendering components: "MeshRenderer", "LineRenderer", "ParticleSystem",
// "Camera", "Light".
void RegisterRenderingComponents(ComponentRegistry& registry);
// The RenderWorld, then the ParticleSystemSubsystem.
void AddRenderingSubsystems(Application& app);
} // namespace Engine
