/*
 * Works out a graphic's final draw colour and loads its shared fields from template JSON.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/templates/TemplateContext.h"

namespace Engine
{
Engine::Color UIGraphic::DrawColor(float groupAlpha) const
{
    Engine::Color c = Color * Tint;
    // The group fades alpha alone: 0.8 under a group alpha of 0.5 becomes 0.4.
    c.a *= groupAlpha;
    return c;
}

void UIGraphic::ReadGraphicFields(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        // Called just when the field was read, so an absent one keeps the current state.
        SetEnabled(enabled);
    }
    Json::Read(fields, "color", Color, context);
    Json::Read(fields, "raycastTarget", RaycastTarget, context);
}
} // namespace Engine
