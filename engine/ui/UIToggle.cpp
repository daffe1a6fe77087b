/*
 * Keeps the on/off state, the graphic child and the listeners in step. Clicks and code both go
 * through SetIsOn, while Deserialize writes the state directly, so no listener hears of it; Awake
 * must run afterwards to find the child and show the loaded state.
 */
#include "engine/ui/UIToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
void UIToggle::SetIsOn(bool on, bool notify)
{
    if (m_IsOn == on)
    {
        return;
    }
    m_IsOn = on;
    ShowGraphic();
    if (!notify)
    {
        return;
    }
    // A listener may destroy this toggle; the reference then reads as empty and the bound methods
    // are skipped.
    Ref<UIToggle> self(this);
    OnValueChanged.Invoke(*this, on);
    if (self)
    {
        MethodArgs args;
        args.Int = on ? 1 : 0;
        args.Float = on ? 1.0f : 0.0f;
        OnValueChangedBindings.Invoke(*this, args);
    }
}

void UIToggle::OnPointerClick(const PointerEventData& e)
{
    if (e.Button != PointerButton::Left || !IsInteractable())
    {
        return;
    }
    SetIsOn(!m_IsOn);
}

void UIToggle::Awake()
{
    UISelectable::Awake();
    if (!m_GraphicPath.empty())
    {
        m_Graphic = GetGameObject().Find(m_GraphicPath);
    }
    ShowGraphic();
}

void UIToggle::ShowGraphic()
{
    if (GameObject* g = m_Graphic.Get())
    {
        g->SetActive(m_IsOn);
    }
}

void UIToggle::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    ReadSelectableFields(fields, context);
    Json::Read(fields, "isOn", m_IsOn, context);
    Json::Read(fields, "graphic", m_GraphicPath, context);
    OnValueChangedBindings.Read(fields, "onValueChanged", context);
}
} // namespace Engine
