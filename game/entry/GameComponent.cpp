/*
 * Finds the framework root through a component's application, outside the GameComponent template
 * that uses it.
 */
#include "game/entry/GameComponent.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Quorvane::Detail
{
Framework::FrameworkRoot* FindFrameworkRoot(Engine::Component& component, std::string_view componentName)
{
    Framework::FrameworkRoot* root = component.GetApplication().GetSubsystem<Framework::FrameworkRoot>();
    if (root == nullptr)
    {
        Engine::Log::Error("'{0}' can not register itself: the application has no framework root.",
                           componentName);
    }
    // A missing root comes back as null after the error; GameComponent then skips registration.
    return root;
}
} // namespace Quorvane::Detail
