#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIGraphic.h"

#include <cstdint>
#include <string>

namespace Engine
{
enum class SelectableTransition : std::uint8_t
{
    None,
    ColorTint,
};

struct SelectableColors
{
    Color Normal{1.0f};
    Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls the player presses (buttons, toggles, sliders): interactable flag, hover and
// press state from the left pointer button, and the tint of its target graphic by state (normal,
// highlighted, pressed, disabled), applied at once each frame. A control is interactable when its
// own flag is on, it is enabled and active, and every canvas group above lets it be.
// The target graphic is the graphic on the control's object unless a layout names a child path.
class UISelectable : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler
{
  public:
    bool Interactable = true;
    SelectableTransition Transition = SelectableTransition::ColorTint;
    SelectableColors Colors;

    bool IsInteractable() const;
    bool IsHovered() const { return m_Hovered; }
    bool IsPressed() const { return m_Pressed && m_Hovered; }
    UIGraphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(UIGraphic* graphic) { m_TargetGraphic = graphic; }

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  protected:
    // Reads "enabled", "interactable", "transition", "targetGraphic", "normalColor",
    // "highlightedColor", "pressedColor", "disabledColor".
    void ReadSelectableFields(const nlohmann::json& fields, TemplateContext& context);
    void ApplyTint();

  private:
    Ref<UIGraphic> m_TargetGraphic;
    std::string m_TargetGraphicPath;
    bool m_Hovered = false;
    bool m_Pressed = false;
};
} // namespace Engine
