/*
 * Binds three component classes to the string names templates refer to them by, so changing a
 * string here breaks templates that use it.
 */
#include "framework/root/FrameworkComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "framework/entity/EntityLogic.h"
#include "framework/ui/DefaultUIGroupHelper.h"
#include "framework/ui/UIFormLogic.h"

namespace Framework
{
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<EntityLogic>("EntityLogic");
    registry.Register<UIFormLogic>("UIFormLogic");
    registry.Register<DefaultUIGroupHelper>("DefaultUIGroupHelper");
}
} // namespace Framework
