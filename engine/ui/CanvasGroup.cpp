/*
 * Loads a canvas group's settings from template fields, leaving those whose key is absent as they
 * were.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/templates/TemplateContext.h"

namespace Engine
{
void CanvasGroup::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    // Clamped only when a value was read; an alpha of 1.5 becomes 1.
    if (Json::Read(fields, "alpha", Alpha, context))
    {
        Alpha = Math::Clamp01(Alpha);
    }
    Json::Read(fields, "interactable", Interactable, context);
    Json::Read(fields, "blocksRaycasts", BlocksRaycasts, context);
    Json::Read(fields, "ignoreParentGroups", IgnoreParentGroups, context);
}
} // namespace Engine
