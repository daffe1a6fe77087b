#pragma once

#include <cstdint>

namespace Engine
{
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class RectTransform;
class UIGraphic;
class UIRaycaster;

// Which parts of the UI a component type plays, found once per dynamic type (dynamic_cast is too
// slow for the per-frame walks of layout and hit testing) and remembered for the process. Main
// thread only, like the rest of the UI.
class UIComponentRoles
{
  public:
    enum Role : std::uint8_t
    {
        CanvasRole = 1 << 0,
        GroupRole = 1 << 1,
        GraphicRole = 1 << 2,
        RectRole = 1 << 3,
        RaycasterRole = 1 << 4,
    };

    static std::uint8_t Of(const Component& component);

    // The first component of the object with that role, or null.
    static const Canvas* FindCanvas(const GameObject& object);
    static const RectTransform* FindRect(const GameObject& object);
    static const UIRaycaster* FindRaycaster(const GameObject& object);
    // Iterates the object's components with the role: f(const T&).
    template <typename T, typename F> static void ForEach(const GameObject& object, Role role, F&& f);
};
} // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine
{
template <typename T, typename F> void UIComponentRoles::ForEach(const GameObject& object, Role role, F&& f)
{
    for (const auto& c : object.Components())
    {
        if (Of(*c) & role)
        {
            // The roles were proved by dynamic_cast for this dynamic type; single inheritance from
            // Component makes the static cast exact.
            f(static_cast<const T&>(*c));
        }
    }
}
} // namespace Engine
