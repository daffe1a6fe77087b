#include "game/forms/FormComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/forms/CommonButton.h"
#include "game/forms/UGuiGroupHelper.h"

namespace Quorvane
{
void RegisterFormComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<CommonButton>("CommonButton");
    registry.Register<UGuiGroupHelper>("UGuiGroupHelper");
}
} // namespace Quorvane
