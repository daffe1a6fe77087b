#pragma once

namespace Engine
{
class Application;
class ComponentRegistry;

// The Application's constructor, defined with these two, calls both: every Application is a whole
// engine.

// The engine's own component types, by name, for templates.
void RegisterEngineComponents(ComponentRegistry& registry);
// The engine's subsystems, in frame order. Each engine module adds its line here.
void RegisterEngineSubsystems(Application& app);
} // namespace Engine
