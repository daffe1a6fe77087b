#pragma once

#include "engine/ui/UIEvent.h"
#include "engine/ui/UIMethodBinding.h"
#include "engine/ui/UISelectable.h"

namespace Engine
{
// A push button: a left click on it while interactable calls its OnClick listeners (code), then its
// layout-bound methods ("onClick") on the form above it, in that order. Other buttons of the
// pointer are ignored. Owned by its object.
class UIButton final : public UISelectable, public IPointerClickHandler
{
  public:
    UIEvent<> OnClick;
    UIMethodBindings OnClickBindings;

    // What a click does, without a pointer (keyboard confirm, scripts): nothing unless interactable.
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
};
} // namespace Engine
