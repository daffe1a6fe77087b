#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Framework
{
// The framework's own component types, by name, for templates: "EntityLogic" (an entity with no
// behaviour of its own), "UIFormLogic" (a form with no behaviour of its own) and
// "DefaultUIGroupHelper". The root registers them when it is made.
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);
} // namespace Framework
