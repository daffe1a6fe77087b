#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Corvath
{
// The library's component types by name, with the methods the host calls on them by name.
struct HostServicesSetup
{
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};
} // namespace Corvath
