#pragma once

#include "engine/templates/ComponentRegistry.h"
#include "game/forms/UGuiForm.h"

#include <string>

namespace Quorvane
{
// Registers the form logics, the form widgets and the group helper by their layout type names
// ("TipsForm", "CommonButton", ...), with the methods the layouts bind to their controls. Call once
// per Application, before the first form layout is built. The HUD registers its own.
void RegisterFormComponents(Engine::ComponentRegistry& registry);

// Registers a form logic that also answers the base's methods ("PlayUISound").
template <typename TForm>
Engine::ComponentRegistry::Builder<TForm> RegisterForm(Engine::ComponentRegistry& registry,
                                                       const std::string& name)
{
    auto builder = registry.Register<TForm>(name);
    builder.template Method<&UGuiForm::PlayUISound>("PlayUISound");
    return builder;
}
} // namespace Quorvane
