#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{
// Base of the UI's visible pieces (texts, images). The renderer draws Color × Tint × the alpha of
// the canvas groups above. A graphic with RaycastTarget catches the pointer over its rect (even when
// fully transparent), so whatever lies below it gets nothing; a disabled graphic neither draws nor
// catches. Owned by its object.
class UIGraphic : public Behaviour
{
  public:
    Engine::Color Color{1.0f};
    // Set by the control that uses this graphic for its state tint (normal, highlighted, pressed).
    Engine::Color Tint{1.0f};
    bool RaycastTarget = true;

    // Color × Tint with the groups' alpha applied.
    Engine::Color DrawColor(float groupAlpha) const;

  protected:
    // Reads "enabled", "color", "raycastTarget".
    void ReadGraphicFields(const nlohmann::json& fields, TemplateContext& context);
};
} // namespace Engine
