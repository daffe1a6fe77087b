#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Component;
class GameObject;

// Lets string-keyed maps be searched with a string_view without building a string.
struct TransparentStringHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <typename V>
using StringMap = std::unordered_map<std::string, V, TransparentStringHash, std::equal_to<>>;

// Arguments of a method called by name: animation events, UI bindings and host messages carry none,
// a float, an int, a text, or two floats.
struct MethodArgs
{
    float Float = 0.0f;
    float Float2 = 0.0f;
    int Int = 0;
    std::string_view String;
};

// Component types known by name, so templates (scenes, entities, form layouts) can create them, and
// per-type tables of methods callable by name. One registry per Application; each layer registers
// its own types at start-up.
class ComponentRegistry
{
  public:
    using Factory = std::function<Component&(GameObject&)>;
    using Invoker = void (*)(Component&, const MethodArgs&);

    struct TypeInfo
    {
        std::string Name;
        Factory Create;
        StringMap<Invoker> Methods;
        const TypeInfo* Base = nullptr; // methods are inherited from the base's table
    };

    template <typename T> class Builder
    {
      public:
        explicit Builder(TypeInfo& info) : m_Info(info) {}
        // Registers a member function: void(), void(float), void(int), void(std::string_view),
        // void(const std::string&) or void(float, float).
        template <auto Fn> Builder& Method(const std::string& name)
        {
            m_Info.Methods[name] = &Call<Fn>;
            return *this;
        }

      private:
        template <auto M> static void Call(Component& c, const MethodArgs& a);
        TypeInfo& m_Info;
    };

    // Registers T under a type name. Base may be given so that T answers its base's methods too.
    template <typename T> Builder<T> Register(const std::string& name)
    {
        TypeInfo& info = RegisterType(std::type_index(typeid(T)), name,
                                      [](GameObject& go) -> Component& { return AddTo<T>(go); });
        return Builder<T>(info);
    }
    template <typename T, typename TBase> Builder<T> Register(const std::string& name)
    {
        Builder<T> b = Register<T>(name);
        m_ByType.at(std::type_index(typeid(T)))->Base = Find(std::type_index(typeid(TBase)));
        return b;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* TypeOf(const Component& component) const;

    // Adds a component of a registered type to an object; nullptr when the name is unknown.
    Component* Create(std::string_view typeName, GameObject& object) const;

    // Calls a method on one component; false when its type has no such method.
    bool Invoke(Component& component, std::string_view method, const MethodArgs& args = {}) const;
    // Calls the method on every component of the object that has it; returns how many did.
    int InvokeOnObject(GameObject& object, std::string_view method, const MethodArgs& args = {}) const;

  private:
    template <typename T> static Component& AddTo(GameObject& go);
    TypeInfo& RegisterType(std::type_index type, const std::string& name, Factory factory);
    Invoker FindInvoker(const TypeInfo& info, std::string_view method) const;

    std::vector<std::unique_ptr<TypeInfo>> m_Types;
    StringMap<TypeInfo*> m_ByName;
    std::unordered_map<std::type_index, TypeInfo*> m_ByType;
};
} // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine
{
template <typename T> Component& ComponentRegistry::AddTo(GameObject& go)
{
    return go.AddComponent<T>();
}

namespace Detail
{
template <typename T> struct MemberTraits;
template <typename C, typename... A> struct MemberTraits<void (C::*)(A...)>
{
    using Class = C;
    using Args = std::tuple<A...>;
};
} // namespace Detail

template <typename T>
template <auto M>
void ComponentRegistry::Builder<T>::Call(Component& c, const MethodArgs& a)
{
    using Traits = Detail::MemberTraits<decltype(M)>;
    using C = typename Traits::Class;
    using Args = typename Traits::Args;
    C& self = static_cast<C&>(static_cast<T&>(c));
    if constexpr (std::tuple_size_v<Args> == 0)
    {
        (void)a;
        (self.*M)();
    }
    else if constexpr (std::tuple_size_v<Args> == 1)
    {
        using A0 = std::decay_t<std::tuple_element_t<0, Args>>;
        if constexpr (std::is_same_v<A0, float>)
        {
            (self.*M)(a.Float);
        }
        else if constexpr (std::is_same_v<A0, int>)
        {
            (self.*M)(a.Int);
        }
        else if constexpr (std::is_same_v<A0, std::string_view>)
        {
            (self.*M)(a.String);
        }
        else
        {
            static_assert(std::is_same_v<A0, std::string>, "unsupported method argument");
            (self.*M)(std::string(a.String));
        }
    }
    else
    {
        static_assert(std::tuple_size_v<Args> == 2, "at most two arguments");
        (self.*M)(a.Float, a.Float2);
    }
}
} // namespace Engine
