#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
// Lets a canvas take pointer events. Canvases take them without one; a disabled raycaster at or
// above a canvas turns pointer events off for that canvas's batch (it still draws).
// Owned by its object.
class UIRaycaster final : public Behaviour
{
  public:
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override
    {
        bool enabled = true;
        if (Json::Read(fields, "enabled", enabled, context))
        {
            SetEnabled(enabled);
        }
    }
};
} // namespace Engine
