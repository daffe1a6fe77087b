/*
 * Keeps a control's hover and press state and colours its target graphic to match. The pointer
 * handlers only record flags and then call ApplyTint, which derives the colour from those flags
 * and from IsInteractable. Update repeats ApplyTint because interactability can change without a
 * pointer event, for instance when a canvas group above is switched. ReadSelectableFields stores
 * just the path of the target graphic, and Awake looks it up.
 */
#include "engine/ui/UISelectable.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UILayout.h"

namespace Engine
{
bool UISelectable::IsInteractable() const
{
    return Interactable && IsActiveAndEnabled() && UILayout::GroupsOf(GetGameObject()).Interactable;
}

void UISelectable::OnPointerEnter(const PointerEventData& /*e*/)
{
    m_Hovered = true;
    ApplyTint();
}

void UISelectable::OnPointerExit(const PointerEventData& /*e*/)
{
    m_Hovered = false;
    ApplyTint();
}

void UISelectable::OnPointerDown(const PointerEventData& e)
{
    if (e.Button != PointerButton::Left)
    {
        return;
    }
    // Recorded even while the control is not interactable; ApplyTint tests that first, so the
    // Disabled colour still wins.
    m_Pressed = true;
    ApplyTint();
}

void UISelectable::OnPointerUp(const PointerEventData& e)
{
    if (e.Button != PointerButton::Left)
    {
        return;
    }
    m_Pressed = false;
    ApplyTint();
}

void UISelectable::Awake()
{
    // A graphic already given through SetTargetGraphic takes precedence over the path and over the
    // object's own graphic.
    if (m_TargetGraphic)
    {
        return;
    }
    if (!m_TargetGraphicPath.empty())
    {
        // A path that leads nowhere leaves the target empty; there is no fallback to the graphic
        // on this object, and ApplyTint then does nothing.
        if (GameObject* target = GetGameObject().Find(m_TargetGraphicPath))
        {
            m_TargetGraphic = target->GetComponent<UIGraphic>();
        }
    }
    else
    {
        m_TargetGraphic = GetComponent<UIGraphic>();
    }
}

void UISelectable::Update()
{
    ApplyTint();
}

void UISelectable::OnDisable()
{
    // Clearing both flags keeps an old hover or press from showing when the control is enabled
    // again.
    m_Hovered = false;
    m_Pressed = false;
    if (Transition == SelectableTransition::ColorTint)
    {
        if (UIGraphic* g = m_TargetGraphic.Get())
        {
            // Written directly because ApplyTint would pick Disabled for a control that is not
            // active and enabled.
            g->Tint = Colors.Normal;
        }
    }
}

void UISelectable::ApplyTint()
{
    if (Transition != SelectableTransition::ColorTint)
    {
        return;
    }
    UIGraphic* g = m_TargetGraphic.Get();
    if (!g)
    {
        return;
    }
    // The order sets the priority: Disabled, Pressed, Highlighted, Normal. IsPressed also needs
    // hover, so a held button shows Normal once the pointer slides off and Pressed again when it
    // returns.
    if (!IsInteractable())
        g->Tint = Colors.Disabled;
    else if (IsPressed())
        g->Tint = Colors.Pressed;
    else if (m_Hovered)
        g->Tint = Colors.Highlighted;
    else
        g->Tint = Colors.Normal;
}

void UISelectable::ReadSelectableFields(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    Json::Read(fields, "interactable", Interactable, context);
    Json::Read(fields, "targetGraphic", m_TargetGraphicPath, context);
    Json::Read(fields, "normalColor", Colors.Normal, context);
    Json::Read(fields, "highlightedColor", Colors.Highlighted, context);
    Json::Read(fields, "pressedColor", Colors.Pressed, context);
    Json::Read(fields, "disabledColor", Colors.Disabled, context);
    std::string transition;
    if (Json::Read(fields, "transition", transition, context))
    {
        if (transition == "None")
            Transition = SelectableTransition::None;
        else if (transition == "ColorTint")
            Transition = SelectableTransition::ColorTint;
        else
            context.Error(fmt::format("unknown transition '{0}' (None, ColorTint)", transition));
    }
}
} // namespace Engine
