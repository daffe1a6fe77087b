#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/root/ServiceRegistry.h"

namespace Quorvane
{
namespace Detail
{
// The framework root of the component's application; logs an error and gives null when there is none.
Framework::FrameworkRoot* FindFrameworkRoot(Engine::Component& component, std::string_view componentName);
} // namespace Detail

// Base of the game's own services (coins, wardrobe, channel rules, built-in data), components of the
// launch scene's entry object. Each registers itself under its own type TSelf in the framework root's
// service registry as soon as it is added to its object (before any behaviour of the entry object
// wakes), so GameEntry finds it next to the framework services; it leaves the registry when it is
// removed. Owned by its object, which lives for the whole process.
template <typename TSelf> class GameComponent : public Engine::Behaviour
{
  protected:
    void OnAddedToObject() override
    {
        Engine::Behaviour::OnAddedToObject();
        if (Framework::FrameworkRoot* root = Detail::FindFrameworkRoot(*this, Framework::TypeName<TSelf>()))
        {
            if (root->Services().Register<TSelf>(static_cast<TSelf&>(*this)))
            {
                m_Root = root;
            }
        }
    }

    void OnRemovedFromObject() override
    {
        if (Framework::FrameworkRoot* root = m_Root.Get())
        {
            root->Services().Unregister<TSelf>(static_cast<TSelf&>(*this));
        }
        m_Root.Reset();
        Engine::Behaviour::OnRemovedFromObject();
    }

    // The root it registered with; null when it had none or the root is gone.
    Framework::FrameworkRoot* Root() const { return m_Root.Get(); }

  private:
    Engine::Ref<Framework::FrameworkRoot> m_Root;
};
} // namespace Quorvane
