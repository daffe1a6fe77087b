#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine
{
class LayerTable;

// The shadow kit's marker: a blob shadow of Size metres across, projected straight down at most
// MaxDistance metres onto what lies below, drawn by the renderer for markers on the kit's layer.
// The owner puts the marker's object on that layer (by LayerName, or the layer id it resolves to).
// Owned by its object.
class ShadowProjector final : public Behaviour
{
  public:
    static constexpr const char* LayerName = "ShadowProjector";

    float Size = 1.0f;
    float Opacity = 0.5f;
    float MaxDistance = 10.0f;

    // The layer named LayerName; when no layer has that name, the highest unnamed layer gets it.
    // -1 (logged) when every layer is named.
    static int EnsureLayer(LayerTable& layers);

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
};
} // namespace Engine
