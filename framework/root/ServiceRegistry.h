#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/utility/TypeName.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Framework
{
// The registered instance of each service type: the framework root registers its services here and
// the game's own components (coins, wardrobe, adverts...) register themselves when they are made;
// GameEntry reads every accessor from it once. One instance per type. The registry owns nothing: it
// holds weak references, so an instance destroyed without unregistering reads as null.
class ServiceRegistry
{
  public:
    // False (with an error) when another live instance of T is registered already.
    template <typename T> bool Register(T& service)
    {
        static_assert(std::is_base_of_v<Engine::Object, T>, "Services derive from Engine::Object.");
        Engine::Ref<Engine::Object>& slot = m_Services[std::type_index(typeid(T))];
        if (Engine::Object* existing = slot.Get(); existing != nullptr && existing != &service)
        {
            Engine::Log::Error("Service '{0}' is already registered.", TypeName<T>());
            return false;
        }
        slot = Engine::Ref<Engine::Object>(static_cast<Engine::Object*>(&service));
        return true;
    }

    // Removes T's entry if it is that instance; false otherwise.
    template <typename T> bool Unregister(T& service)
    {
        auto it = m_Services.find(std::type_index(typeid(T)));
        if (it == m_Services.end() || it->second.Get() != static_cast<Engine::Object*>(&service))
        {
            return false;
        }
        m_Services.erase(it);
        return true;
    }

    // The registered instance of T, or null.
    template <typename T> T* Get() const
    {
        auto it = m_Services.find(std::type_index(typeid(T)));
        return it == m_Services.end() ? nullptr : static_cast<T*>(it->second.Get());
    }

    template <typename T> bool Has() const { return Get<T>() != nullptr; }

    int Count() const
    {
        int count = 0;
        for (const auto& entry : m_Services)
        {
            count += entry.second ? 1 : 0;
        }
        return count;
    }

  private:
    std::unordered_map<std::type_index, Engine::Ref<Engine::Object>> m_Services;
};
} // namespace Framework
