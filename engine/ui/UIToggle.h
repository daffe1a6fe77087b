#pragma once

#include "engine/ui/UIEvent.h"
#include "engine/ui/UIMethodBinding.h"
#include "engine/ui/UISelectable.h"

#include <string>

namespace Engine
{
// An on/off switch: a left click while interactable flips it. Every change of IsOn (by click or by
// SetIsOn with notify) calls the OnValueChanged listeners with the new state, then the bound
// "onValueChanged" methods (with Int and Float 1 or 0 unless the binding fixes its own). The
// optional "graphic" child (a checkmark) is shown exactly while on. Owned by its object.
class UIToggle final : public UISelectable, public IPointerClickHandler
{
  public:
    UIEvent<bool> OnValueChanged;
    UIMethodBindings OnValueChangedBindings;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(const PointerEventData& e) override;
    void Awake() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    void ShowGraphic();

    bool m_IsOn = false;
    std::string m_GraphicPath;
    Ref<GameObject> m_Graphic;
};
} // namespace Engine
