#pragma once

#include "engine/scene/GameObject.h"
#include "framework/entity/EntityLogic.h"
#include "framework/utility/TypeName.h"

#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Framework
{
// Names an entity logic class for a show request: its name, its type, how to find it on an instance
// root and how to add it. Show events carry it, so a game mode can tell "the player was shown" by
// `e.EntityLogicType.Is<Player>()` or `== LogicType::Of<Player>()`. A cheap value; Name views
// static text (Of<T> uses the compiler's name of T).
struct LogicType
{
    using FindFunction = EntityLogic* (*)(Engine::GameObject& root);
    using CreateFunction = EntityLogic& (*)(Engine::GameObject& root);

    std::string_view Name;
    std::type_index Type = std::type_index(typeid(void));
    FindFunction Find = nullptr;
    CreateFunction Create = nullptr;

    template <typename T> static LogicType Of()
    {
        static_assert(std::is_base_of_v<EntityLogic, T>,
                      "An entity logic derives from Framework::EntityLogic.");
        LogicType type;
        type.Name = TypeName<T>();
        type.Type = std::type_index(typeid(T));
        type.Find = [](Engine::GameObject& root) -> EntityLogic* { return root.GetComponent<T>(); };
        type.Create = [](Engine::GameObject& root) -> EntityLogic& { return root.AddComponent<T>(); };
        return type;
    }

    template <typename T> bool Is() const { return Type == std::type_index(typeid(T)); }
    bool IsValid() const
    {
        return Find != nullptr && Create != nullptr && Type != std::type_index(typeid(void));
    }

    friend bool operator==(const LogicType& a, const LogicType& b) { return a.Type == b.Type; }
};
} // namespace Framework
