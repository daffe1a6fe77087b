/*
 * Maps a component to a bit mask of UI roles and finds components by it. Of tries the casts the
 * first time it meets a type and later answers from its list; the Find functions walk an object's
 * components and test the mask before casting.
 */
#include "engine/ui/UIComponentRoles.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIRaycaster.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine
{
std::uint8_t UIComponentRoles::Of(const Component& component)
{
    // A few dozen component types at most: a short list searched by type identity.
    static std::vector<std::pair<const std::type_info*, std::uint8_t>> s_Roles;
    const std::type_info* type = &typeid(component);
    for (const auto& [t, roles] : s_Roles)
    {
        if (t == type)
        {
            return roles;
        }
    }
    // The bits add up, so one type may have several roles. A type with none is stored as 0 and
    // skips the casts next time too.
    std::uint8_t roles = 0;
    if (dynamic_cast<const Canvas*>(&component))
        roles |= CanvasRole;
    if (dynamic_cast<const CanvasGroup*>(&component))
        roles |= GroupRole;
    if (dynamic_cast<const UIGraphic*>(&component))
        roles |= GraphicRole;
    if (dynamic_cast<const RectTransform*>(&component))
        roles |= RectRole;
    if (dynamic_cast<const UIRaycaster*>(&component))
        roles |= RaycasterRole;
    s_Roles.emplace_back(type, roles);
    return roles;
}

namespace
{
// T must be the class Of tests for `role`; nothing else backs the static_cast.
template <typename T> const T* First(const GameObject& object, std::uint8_t role)
{
    for (const auto& c : object.Components())
    {
        if (UIComponentRoles::Of(*c) & role)
        {
            return static_cast<const T*>(c.get());
        }
    }
    return nullptr;
}
} // namespace

const Canvas* UIComponentRoles::FindCanvas(const GameObject& object)
{
    return First<Canvas>(object, CanvasRole);
}

const RectTransform* UIComponentRoles::FindRect(const GameObject& object)
{
    return First<RectTransform>(object, RectRole);
}

const UIRaycaster* UIComponentRoles::FindRaycaster(const GameObject& object)
{
    return First<UIRaycaster>(object, RaycasterRole);
}
} // namespace Engine
