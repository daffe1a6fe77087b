/*
 * Finds or claims the layer for shadow markers and reads a marker's settings from template fields.
 */
#include "engine/kits/ShadowProjector.h"

#include "engine/core/Log.h"
#include "engine/scene/LayerTable.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
int ShadowProjector::EnsureLayer(LayerTable& layers)
{
    // Looking the name up first makes repeated calls return the same layer.
    int layer = layers.NameToLayer(LayerName);
    if (layer >= 0)
    {
        return layer;
    }
    // From the top down: the game's own layers are usually named from 8 upwards.
    for (int i = LayerTable::Count - 1; i >= 0; --i)
    {
        if (layers.LayerToName(i).empty())
        {
            // Naming the layer is what reserves it; without this the next call would find no match
            // and pick again.
            layers.SetName(i, LayerName);
            return i;
        }
    }
    Log::Error("Shadow projector: every layer is named; none is left for '{0}'", LayerName);
    return -1;
}

void ShadowProjector::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    Json::Read(fields, "size", Size, context);
    Json::Read(fields, "opacity", Opacity, context);
    Json::Read(fields, "maxDistance", MaxDistance, context);
    // Out-of-range opacity is clamped without an error, so 1.7 becomes 1.
    Opacity = Math::Clamp01(Opacity);
}
} // namespace Engine
