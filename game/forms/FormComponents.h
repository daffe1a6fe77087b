#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the form logics, the form widgets and the group helper by their layout type names
// ("TipsForm", "CommonButton", ...), with the methods the layouts bind to their controls. Call once
// per Application, before the first form layout is built.
void RegisterFormComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
