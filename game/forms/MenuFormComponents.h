#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the menu, level select and loading forms and the level button by their layout type
// names ("MenuForm", "LevelForm", "LevelItem", "LoadForm"), with the methods their layouts bind to
// their controls. Run by RegisterFormComponents.
void RegisterMenuFormComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
