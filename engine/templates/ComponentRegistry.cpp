/*
 * Maps component types to a name, a factory and callable methods, so that components can be
 * created and called by text. Each type has one TypeInfo, reachable by name or by C++ type. A call
 * looks up the component's type, searches its methods and then those of its bases, and runs the
 * invoker it finds.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace Engine
{
ComponentRegistry::TypeInfo& ComponentRegistry::RegisterType(std::type_index type, const std::string& name,
                                                             Factory factory)
{
    auto it = m_ByType.find(type);
    if (it != m_ByType.end())
    {
        // Registering twice keeps one entry (several start-up paths may register the same layer).
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->Name = name;
    info->Create = std::move(factory);
    // The entry is on the heap, so the raw pointers in both maps stay valid when m_Types grows.
    TypeInfo* raw = info.get();
    m_Types.push_back(std::move(info));
    m_ByName[name] = raw;
    m_ByType[type] = raw;
    return *raw;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) const
{
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::type_index type) const
{
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::TypeOf(const Component& component) const
{
    // typeid gives the object's real class, not Component. The match is exact: a derived class
    // that is not registered is not found through its base.
    return Find(std::type_index(typeid(component)));
}

Component* ComponentRegistry::Create(std::string_view typeName, GameObject& object) const
{
    const TypeInfo* info = Find(typeName);
    return info ? &info->Create(object) : nullptr;
}

ComponentRegistry::Invoker ComponentRegistry::FindInvoker(const TypeInfo& info, std::string_view method) const
{
    // Starts at the type itself, so its own method hides a base's method of the same name.
    for (const TypeInfo* t = &info; t; t = t->Base)
    {
        auto it = t->Methods.find(method);
        if (it != t->Methods.end())
        {
            return it->second;
        }
    }
    return nullptr;
}

bool ComponentRegistry::Invoke(Component& component, std::string_view method, const MethodArgs& args) const
{
    const TypeInfo* info = TypeOf(component);
    if (!info)
    {
        return false;
    }
    Invoker invoker = FindInvoker(*info, method);
    if (!invoker)
    {
        return false;
    }
    invoker(component, args);
    return true;
}

int ComponentRegistry::InvokeOnObject(GameObject& object, std::string_view method,
                                      const MethodArgs& args) const
{
    int called = 0;
    // A called method may add components, or destroy the object itself.
    Ref<GameObject> alive(&object);
    // The alive check comes first, so a destroyed object is not touched. The size is reread on
    // each pass, so components added at the end by a call are called too.
    for (std::size_t i = 0; alive && i < object.Components().size(); ++i)
    {
        if (Invoke(*object.Components()[i], method, args))
        {
            ++called;
        }
    }
    return called;
}
} // namespace Engine
