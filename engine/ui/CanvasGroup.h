#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine
{
// One opacity and two switches for a whole subtree of UI: Alpha multiplies into every graphic
// below (nested groups multiply), Interactable off makes the controls below ignore input (they still
// catch the pointer), BlocksRaycasts off lets the pointer pass through the graphics below.
// IgnoreParentGroups starts afresh from this group. A disabled group counts for nothing.
// Owned by its object.
class CanvasGroup final : public Behaviour
{
  public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
};

// The combined effect of the groups on an object and above it.
struct UIGroupState
{
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};
} // namespace Engine
